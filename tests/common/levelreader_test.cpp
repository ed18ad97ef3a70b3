/*
 * Checks how bytes are cut into text and number fields, and how much of a file a level may take. A
 * FieldReader draws from a stream and each read goes on where the last one stopped, so many tests
 * read past a field to see where it left off. A table covers the rules for text, and a failed
 * number must use up its own field and no more. EndlessBytes supplies a file without end and
 * counts what is pulled from it.
 */
#include <gtest/gtest.h>

#include "tests/support/casename.h"

#include "common/levelreader.h"

using levelfile::ByteStream;
using levelfile::FieldReader;

namespace {

// Reads every field of the input as text and marks a failed read as "<fail>".
std::vector<std::string> textFields(std::string_view bytes, int count)
{
    ByteStream stream(bytes);
    FieldReader reader(stream);
    std::vector<std::string> fields;
    for (int i = 0; i < count; ++i)
        fields.push_back(reader.readText().value_or("<fail>"));
    return fields;
}

// The number of expected fields is also the number of reads, so a final "<fail>" proves that the
// input is used up. Rows without it leave the end unchecked. The bytes are a view with a length,
// which lets a row hold a NUL.
struct TextCase {
    const char* what;
    std::string_view bytes;
    std::vector<std::string> fields;
};

// GoogleTest calls this to show a parameter, which would otherwise be printed as raw bytes.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.what; }

class TextFields : public testing::TestWithParam<TextCase> { };

TEST_P(TextFields, ReadAsTheEditorWroteThem)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(textFields(c.bytes, static_cast<int>(c.fields.size())), c.fields) << c.what;
}

// CR LF counts as one line end: taken as two, the first row would give an empty field between its
// names.
INSTANTIATE_TEST_SUITE_P(ReadingRules, TextFields,
    testing::Values(
        TextCase { "CR LF ends a line", "wand.bmp\r\nboden.bmp\r\n", { "wand.bmp", "boden.bmp", "<fail>" } },
        TextCase { "lone LF and lone CR end a line too", "a\nb\rc\r\n", { "a", "b", "c", "<fail>" } },
        TextCase { "a comma ends a field", "a,b\r\n", { "a", "b", "<fail>" } },
        TextCase { "blanks in front are skipped", "   \ta, b\r\n", { "a", "b" } },
        TextCase { "blanks behind stay", "a  \r\n", { "a  " } },
        TextCase { "quotes hold commas and line ends", "\"x,y\r\nz\"\r\nnext\r\n", { "x,y\r\nz", "next" } },
        TextCase { "text after a closing quote is dropped", "\"ab\"cd,e\r\n", { "ab", "e" } },
        TextCase { "an unclosed quote runs to the end", "\"abc", { "abc", "<fail>" } },
        TextCase { "an empty line is an empty field", "\r\n\r\nx", { "", "", "x", "<fail>" } },
        TextCase { "the last line needs no line end", "a\r\nb", { "a", "b", "<fail>" } },
        TextCase { "an empty file fails every read", "", { "<fail>", "<fail>" } },
        TextCase {
            "NUL and high bytes are kept", std::string_view("a\0\xE4.bmp\r\n", 9), { std::string("a\0\xE4.bmp", 7) } }),
    [](const testing::TestParamInfo<TextCase>& info) { return caseName(info.param.what); });

TEST(NumberFields, ReadTheWrittenFormAndItsVariants)
{
    // Five lines but six numbers, since the comma splits "42,7". Blanks on either side of a number
    // are ignored, although a text field keeps those behind it.
    ByteStream stream(" 17 \r\n 5 \r\n-3 \r\n42,7\r\n+8\r\n");
    FieldReader reader(stream);
    EXPECT_EQ(reader.readNumber(), std::optional<std::int16_t>(17));
    EXPECT_EQ(reader.readNumber(), std::optional<std::int16_t>(5));
    EXPECT_EQ(reader.readNumber(), std::optional<std::int16_t>(-3));
    EXPECT_EQ(reader.readNumber(), std::optional<std::int16_t>(42));
    EXPECT_EQ(reader.readNumber(), std::optional<std::int16_t>(7));
    EXPECT_EQ(reader.readNumber(), std::optional<std::int16_t>(8));
    EXPECT_EQ(reader.readNumber(), std::nullopt);
}

TEST(NumberFields, AnythingButAWholeSixteenBitNumberFailsAndIsConsumed)
{
    // The 9 behind each bad field must still be read, even after the empty one. 32768 is one above
    // the range, and the last entry is too large for 64 bits as well, so it must fail rather than
    // wrap round.
    for (const char* bad : { "abc", "12abc", "1 2", "1.5", "32768", "-32769", "", "+-5", "99999999999999999999" }) {
        const std::string bytes = std::string(bad) + "\r\n 9 \r\n";
        ByteStream stream(bytes);
        FieldReader reader(stream);
        EXPECT_EQ(reader.readNumber(), std::nullopt) << bad;
        EXPECT_EQ(reader.readNumber(), std::optional<std::int16_t>(9)) << "after " << bad;
    }
    ByteStream limits("32767\r\n-32768\r\n");
    FieldReader reader(limits);
    EXPECT_EQ(reader.readNumber(), std::optional<std::int16_t>(32767));
    EXPECT_EQ(reader.readNumber(), std::optional<std::int16_t>(-32768));
}

TEST(FieldReader, PullsOnlyTheBytesOfTheFieldsAskedFor)
{
    std::string bytes = "a\r\nb\r\n";
    bytes += std::string(1000, 'x');
    ByteStream stream(bytes);
    FieldReader reader(stream);
    ASSERT_EQ(reader.readText(), "a");
    ASSERT_EQ(reader.readText(), "b");
    // All 1000 bytes are left, so the line end after "b" was taken and nothing behind it.
    EXPECT_EQ(stream.rdbuf()->in_avail(), 1000);
}

// The head, then one byte for ever, counting what was handed out: a file of
// any size.
class EndlessBytes : public std::streambuf {
public:
    EndlessBytes(std::string head, char byte)
        : block_(std::move(head) + std::string(4096, byte))
        , byte_(byte)
    {
    }
    std::size_t handedOut = 0;

protected:
    // The first block is the head with 4096 bytes behind it, the later ones 4096 bytes alone. The
    // get area is set after the refill, because the refill rewrites the storage it points into.
    int_type underflow() override
    {
        if (handedOut > 0)
            block_.assign(4096, byte_);
        handedOut += block_.size();
        setg(block_.data(), block_.data(), block_.data() + block_.size());
        return traits_type::to_int_type(block_.front());
    }

private:
    std::string block_;
    char byte_;
};

TEST(LevelReader, TakesAtMostAFileNameAFieldFromAFileOfAnySize)
{
    // 120 names and two start numbers, each at most the longest field and its CR LF.
    constexpr std::size_t kLevelAtMost = 122 * (levelfile::kMaxFieldBytes + 2);
    // No field end, blanks before a field that never comes, a quote never closed.
    for (const char* head : { "", "wand.bmp\r\n", "\"" }) {
        for (const char byte : { 'x', ' ', '\0', '\r' }) {
            SCOPED_TRACE(std::string("'") + head + "' then endless byte " + std::to_string(byte));
            EndlessBytes endless(head, byte);
            std::istream bytes(&endless);
            // Endless line ends are endless empty fields: a level of 122 of them.
            EXPECT_EQ(levelfile::readLevel(bytes).has_value(), byte == '\r' && *head != '"');
            // The count goes up by whole blocks, not by bytes read, hence the room for two blocks
            // more.
            EXPECT_LE(endless.handedOut, kLevelAtMost + 2 * 4096);
        }
    }
}

TEST(LevelReader, AFieldUpToTheCapIsANameAndOneByteMoreIsNoLevel)
{
    const std::string longest(levelfile::kMaxFieldBytes, 'x');
    const std::string fits = longest + "\r\n";
    ByteStream fitting(fits);
    const auto level = levelfile::readLevel(fitting);
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->names[0], longest);
    // A file that ends early is still a level, with the missing names unset; a field over the cap,
    // below, rejects the whole level.
    EXPECT_EQ(level->names[1], std::nullopt);

    const std::string over = longest + "x\r\n";
    ByteStream tooLong(over);
    EXPECT_EQ(levelfile::readLevel(tooLong), std::nullopt);
}

} // namespace
