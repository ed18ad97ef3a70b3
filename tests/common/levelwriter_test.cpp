#include <gtest/gtest.h>

#include "levelreader.h"
#include "levelwriter.h"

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
    EXPECT_EQ(nameLine("wand.bmp"), "wand.bmp\r\n");
    EXPECT_EQ(numberLine(17), " 17 \r\n");
    EXPECT_EQ(numberLine(5), " 5 \r\n");
    EXPECT_EQ(numberLine(0), " 0 \r\n");
    EXPECT_EQ(numberLine(-3), "-3 \r\n");
    EXPECT_EQ(numberLine(-32768), "-32768 \r\n");
}

TEST(LevelWriter, ADotBoardWithStartsAtZeroIs1330Bytes)
{
    const std::string bytes = levelFileBytes(allNamed("punkt.bmp"), 0, 0);
    ASSERT_EQ(bytes.size(), 1330u);
    std::string expected;
    for (int i = 0; i < 120; ++i)
        expected += "punkt.bmp\r\n";
    expected += " 0 \r\n 0 \r\n";
    EXPECT_EQ(bytes, expected);
}

TEST(LevelWriter, NamesThatWouldNotReadBackAreQuotedOthersStayByteForByte)
{
    EXPECT_EQ(nameLine("a,b.bmp"), "\"a,b.bmp\"\r\n");
    EXPECT_EQ(nameLine(" lead.bmp"), "\" lead.bmp\"\r\n");
    EXPECT_EQ(nameLine("trail .bmp"), "trail .bmp\r\n");
    EXPECT_EQ(nameLine(""), "\r\n");
    EXPECT_EQ(nameLine("x\"y.bmp"), "x\"y.bmp\r\n");
}

TEST(LevelWriter, EveryWrittenFileReadsBackFieldForField)
{
    TileNames names = allNamed("boden.bmp");
    names[0] = "wand.bmp";
    names[1] = "a,b.bmp";
    names[2] = " lead.bmp";
    names[3] = "";
    names[119] = "\xE4rger.bmp";
    const std::string bytes = levelFileBytes(names, 17, -5);

    ByteStream stream(bytes);
    FieldReader reader(stream);
    for (const std::string& name : names)
        EXPECT_EQ(reader.readText(), name);
    EXPECT_EQ(reader.readNumber(), std::optional<std::int16_t>(17));
    EXPECT_EQ(reader.readNumber(), std::optional<std::int16_t>(-5));
    EXPECT_EQ(reader.readText(), std::nullopt);
}

} // namespace
