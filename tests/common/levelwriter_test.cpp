/*
 * Checks that tile names and start numbers are written as the exact bytes expected and that a
 * FieldReader gets the same values back. A level is 120 name lines followed by two number lines.
 * The table of names holds the forecast of readsBackAsWritten() against a real round trip of a
 * whole level, and the two must agree for names that cannot be written as well.
 */
#include <gtest/gtest.h>

#include <optional>

#include "common/levelreader.h"
#include "common/levelwriter.h"
#include "tests/support/casename.h"

using namespace levelfile;

namespace {

TileNames allNamed(const std::string& name)
{
    TileNames names;
    names.fill(name);
    return names;
}

TEST(LevelWriter, LinesHaveTheExactBytes)
{
    // A number of zero or more has a blank where the minus sign would stand, and one blank follows
    // every number.
    EXPECT_EQ(numberLine(17), " 17 \r\n");
    EXPECT_EQ(numberLine(5), " 5 \r\n");
    EXPECT_EQ(numberLine(0), " 0 \r\n");
    EXPECT_EQ(numberLine(-3), "-3 \r\n");
    EXPECT_EQ(numberLine(-32768), "-32768 \r\n");
}

TEST(LevelWriter, ADotBoardWithStartsAtZeroIs1330Bytes)
{
    const std::string bytes = levelFileBytes(allNamed("punkt.bmp"), 0, 0);
    // 120 lines of 9 + 2 bytes make 1320, and two start lines of 5 bytes add 10.
    ASSERT_EQ(bytes.size(), 1330u);
    std::string expected;
    for (int i = 0; i < 120; ++i)
        expected += "punkt.bmp\r\n";
    expected += " 0 \r\n 0 \r\n";
    EXPECT_EQ(bytes, expected);
}

struct NameCase {
    const char* what;
    std::string name;
    std::optional<std::string> line; // nullopt: the name cannot be written
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << c.what; }

// Whether a whole level with the name in the first, a middle and the last
// cell reads back field for field, every other cell and both starts included.
bool levelReadsBack(const std::string& name)
{
    // The cells around the name hold a plain one, so a name that breaks into two fields or
    // swallows the next shifts them and is noticed.
    TileNames names = allNamed("boden.bmp");
    for (const int cell : { 0, 57, 119 })
        names[cell] = name;
    const std::string bytes = levelFileBytes(names, 17, -5);
    ByteStream stream(bytes);
    FieldReader reader(stream);
    for (const std::string& expected : names)
        if (reader.readText() != expected)
            return false;
    // The last read must fail: a field left over means that the level did not come back as
    // written.
    return reader.readNumber() == std::optional<std::int16_t>(17)
        && reader.readNumber() == std::optional<std::int16_t>(-5) && !reader.readText();
}

class NameLine : public testing::TestWithParam<NameCase> { };

// Every name is either written so that it reads back byte for byte, or known
// beforehand not to, so that no level is written with it.
TEST_P(NameLine, ReadsBackAsItselfOrIsKnownNotTo)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(readsBackAsWritten(c.name), c.line.has_value());
    EXPECT_EQ(levelReadsBack(c.name), c.line.has_value());
    // The exact line is compared only for names that can be written.
    if (c.line) {
        EXPECT_EQ(nameLine(c.name), *c.line);
    }
}

// Quotes go round a name with a comma, a line break or a leading blank or tab. A quote inside an
// otherwise plain name needs none. A name that needs quotes and holds one cannot be written:
// "a\",b.bmp" put in quotes would end at its own quote and read back as "a".
INSTANTIATE_TEST_SUITE_P(LevelWriter, NameLine,
    testing::Values(NameCase { "plain", "wand.bmp", "wand.bmp\r\n" }, NameCase { "empty", "", "\r\n" },
        NameCase { "inner blank", "trail .bmp", "trail .bmp\r\n" },
        NameCase { "trailing blank", "trail.bmp ", "trail.bmp \r\n" },
        NameCase { "inner quote", "x\"y.bmp", "x\"y.bmp\r\n" },
        NameCase { "inner quote trailing blank", "x\"y.bmp ", "x\"y.bmp \r\n" },
        NameCase { "latin1", "\xE4rger.bmp", "\xE4rger.bmp\r\n" },
        NameCase { "control character", "a\x01z.bmp", "a\x01z.bmp\r\n" },
        NameCase { "comma", "a,b.bmp", "\"a,b.bmp\"\r\n" },
        NameCase { "leading blank", " lead.bmp", "\" lead.bmp\"\r\n" },
        NameCase { "leading tab", "\tlead.bmp", "\"\tlead.bmp\"\r\n" },
        NameCase { "line break", "zwei\r\nzeilen.bmp", "\"zwei\r\nzeilen.bmp\"\r\n" },
        NameCase { "lone line feed", "zwei\nzeilen.bmp", "\"zwei\nzeilen.bmp\"\r\n" },
        NameCase { "leading quote", "\"zitat.bmp", std::nullopt }, NameCase { "only a quote", "\"", std::nullopt },
        NameCase { "quoted name", "\"zitat\".bmp", std::nullopt },
        NameCase { "blank then quote", " \"zitat.bmp", std::nullopt },
        NameCase { "quote and comma", "a\",b.bmp", std::nullopt },
        NameCase { "quote and line break", "a\"\r\nb.bmp", std::nullopt }),
    CaseNameOfWhat());

} // namespace
