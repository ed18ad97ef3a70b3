#include <gtest/gtest.h>

#include "levelreader.h"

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

struct TextCase {
    const char* what;
    std::string_view bytes;
    std::vector<std::string> fields;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.what; }

class TextFields : public testing::TestWithParam<TextCase> { };

TEST_P(TextFields, ReadAsTheEditorWroteThem)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(textFields(c.bytes, static_cast<int>(c.fields.size())), c.fields) << c.what;
}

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
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(NumberFields, ReadTheWrittenFormAndItsVariants)
{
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
    EXPECT_EQ(stream.rdbuf()->in_avail(), 1000);
}

} // namespace
