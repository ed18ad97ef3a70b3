#include <cstdlib>

#include <gtest/gtest.h>

#include "board.h"
#include "datafolder.h"
#include "tempfolder.h"

namespace {

TEST(Board, CellPositionsAndEdges)
{
    EXPECT_EQ(board::cellLeft(0), 120);
    EXPECT_EQ(board::cellTop(0), 360);
    EXPECT_EQ(board::cellLeft(11), 5400);
    EXPECT_EQ(board::cellLeft(12), 120);
    EXPECT_EQ(board::cellTop(12), 840);
    EXPECT_EQ(board::cellLeft(119), board::kRightEdge);
    EXPECT_EQ(board::cellTop(119), board::kBottomEdge);
    EXPECT_EQ(board::kRightEdge, 5400);
    EXPECT_EQ(board::kBottomEdge, 4680);
}

TEST(DataFolder, OnlyBareNamesAreAccepted)
{
    for (const char* bad :
        { "", ".", "..", "../wand.bmp", "sub/wand.bmp", "sub\\wand.bmp", "C:wand.bmp", "/etc/passwd" })
        EXPECT_FALSE(datafolder::isBareName(bad)) << bad;
    EXPECT_FALSE(datafolder::isBareName(std::string_view("a\0b", 3)));
    for (const char* good : { "wand.bmp", "a..b.bmp", " x.bmp", "WAND.BMP" })
        EXPECT_TRUE(datafolder::isBareName(good)) << good;
}

TEST(DataFolder, ExactNameFirstThenAnyLetterCase)
{
    TempFolder folder;
    folder.write("Level2.lvl", "x");
    folder.write("wand.bmp", "exact");
    folder.write("WAND.BMP", "other case");

    EXPECT_EQ(datafolder::find(folder.path(), "wand.bmp"), folder.path() / "wand.bmp");
    EXPECT_EQ(datafolder::find(folder.path(), "WAND.BMP"), folder.path() / "WAND.BMP");
    EXPECT_EQ(datafolder::find(folder.path(), "level2.lvl"), folder.path() / "Level2.lvl");
    EXPECT_EQ(datafolder::find(folder.path(), "level3.lvl"), std::nullopt);
    EXPECT_EQ(datafolder::find(folder.path(), "../wand.bmp"), std::nullopt);
    EXPECT_EQ(datafolder::find(folder.path() / "missing", "wand.bmp"), std::nullopt);
}

// A name longer than any file system allows is not there, whatever the
// folder holds; how quickly it is refused is measured in bench/.
TEST(DataFolder, NamesLongerThanAnyFileSystemAllowsAreNotFound)
{
    TempFolder folder;
    folder.write("wand.bmp", "");
    EXPECT_EQ(datafolder::find(folder.path(), std::string(1 << 20, 'x')), std::nullopt);
    EXPECT_EQ(datafolder::find(folder.path(), std::string(1 << 20, 'x') + "wand.bmp"), std::nullopt);
}

// Reading a named pipe would wait for ever; a folder is no picture either.
TEST(DataFolder, OnlyRegularFilesAreFound)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "ordner.bmp");
    folder.write("Wand.bmp", "regular");
    std::filesystem::create_directory(folder.path() / "wand.bmp");
    EXPECT_EQ(datafolder::find(folder.path(), "ordner.bmp"), std::nullopt);
    EXPECT_EQ(datafolder::find(folder.path(), "wand.bmp"), folder.path() / "Wand.bmp");
    if (std::system(("mkfifo '" + (folder.path() / "rohr.bmp").string() + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no named pipes here";
    EXPECT_EQ(datafolder::find(folder.path(), "rohr.bmp"), std::nullopt);
}

TEST(DataFolder, ListsFilesOfOneExtensionSorted)
{
    TempFolder folder;
    folder.write("wand.bmp", "");
    folder.write("Boden.BMP", "");
    folder.write("level1.lvl", "");
    std::filesystem::create_directory(folder.path() / "dir.bmp");
    EXPECT_EQ(datafolder::listFiles(folder.path(), ".bmp"), (std::vector<std::string> { "Boden.BMP", "wand.bmp" }));
    EXPECT_EQ(datafolder::listFiles(folder.path(), ".lvl"), (std::vector<std::string> { "level1.lvl" }));
    EXPECT_TRUE(datafolder::listFiles(folder.path() / "missing", ".bmp").empty());
}

} // namespace
