/*
 * Checks the geometry of the board's cells and the rules by which a bare file name is found in the
 * data folders. The tests work on real files below a TempFolder; the later ones lay them out as an
 * InstallTree, from which locate() gives a DataFolder of one or two layers. Lookups and listings
 * go through those layers in order, the user's folder before the shipped one. They leave the
 * user's folder unmade, while ownForWriting() creates it, so checks that it is absent must come
 * before that call.
 */
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "common/board.h"
#include "common/datafolder.h"
#include "tests/support/tempfolder.h"

namespace {

TEST(Board, CellPositionsAndEdges)
{
    // Cells run row by row, twelve to a row and 480 units apart. Cell 11 lies at 120 + 11 * 480 =
    // 5400, cell 12 wraps to left 120 and top 360 + 480 = 840, and cell 119 is row 9, column 11,
    // with its top at 360 + 9 * 480 = 4680.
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
    // Both kinds of slash and a drive prefix are refused on every platform. Dots matter only when
    // they are the whole name, so "a..b.bmp" below passes.
    for (const char* bad :
        { "", ".", "..", "../wand.bmp", "sub/wand.bmp", "sub\\wand.bmp", "C:wand.bmp", "/etc/passwd" })
        EXPECT_FALSE(datafolder::isBareName(bad)) << bad;
    // The length is given because a view made from the literal alone would end at the NUL and test
    // just "a".
    EXPECT_FALSE(datafolder::isBareName(std::string_view("a\0b", 3)));
    for (const char* good : { "wand.bmp", "a..b.bmp", " x.bmp", "WAND.BMP" })
        EXPECT_TRUE(datafolder::isBareName(good)) << good;
}

TEST(DataFolder, ExactNameFirstThenAnyLetterCase)
{
    TempFolder folder;
    // Level2.lvl exists in one spelling, so asking for level2.lvl needs the search that ignores
    // case. The two wall files differ in case alone and show that an exact match goes first; this
    // needs a file system that tells them apart.
    folder.write("Level2.lvl", "x");
    folder.write("wand.bmp", "exact");
    folder.write("WAND.BMP", "other case");

    EXPECT_EQ(datafolder::find(folder.path(), "wand.bmp"), folder.path() / "wand.bmp");
    EXPECT_EQ(datafolder::find(folder.path(), "WAND.BMP"), folder.path() / "WAND.BMP");
    EXPECT_EQ(datafolder::find(folder.path(), "level2.lvl"), folder.path() / "Level2.lvl");
    EXPECT_EQ(datafolder::find(folder.path(), "level3.lvl"), std::nullopt);
    EXPECT_EQ(datafolder::find(folder.path(), "../wand.bmp"), std::nullopt);
    // A folder that does not exist counts as one without the file; it must not throw.
    EXPECT_EQ(datafolder::find(folder.path() / "missing", "wand.bmp"), std::nullopt);
}

// A name longer than any file system allows is not there, whatever the
// folder holds; how quickly it is refused is measured in bench/.
TEST(DataFolder, NamesLongerThanAnyFileSystemAllowsAreNotFound)
{
    TempFolder folder;
    folder.write("wand.bmp", "");
    EXPECT_EQ(datafolder::find(folder.path(), std::string(1 << 20, 'x')), std::nullopt);
    // Ends in the name of a file that does exist, so a comparison of the tail alone would show up
    // here.
    EXPECT_EQ(datafolder::find(folder.path(), std::string(1 << 20, 'x') + "wand.bmp"), std::nullopt);
}

// Reading a named pipe would wait for ever; a folder is no picture either.
TEST(DataFolder, OnlyRegularFilesAreFound)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "ordner.bmp");
    folder.write("Wand.bmp", "regular");
    // The folder has the exact name and the file only the other case: an exact match that is no
    // regular file must not end the search.
    std::filesystem::create_directory(folder.path() / "wand.bmp");
    EXPECT_EQ(datafolder::find(folder.path(), "ordner.bmp"), std::nullopt);
    EXPECT_EQ(datafolder::find(folder.path(), "wand.bmp"), folder.path() / "Wand.bmp");
    // Where the shell cannot make a pipe the rest is skipped; the checks above have run by then.
    if (std::system(("mkfifo '" + (folder.path() / "rohr.bmp").string() + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no named pipes here";
    EXPECT_EQ(datafolder::find(folder.path(), "rohr.bmp"), std::nullopt);
}

TEST(DataFolder, ListsFilesOfOneExtensionSorted)
{
    TempFolder folder;
    // Written out of order so that the listing has to sort, with one extension in capitals to show
    // that its case does not matter.
    folder.write("wand.bmp", "");
    folder.write("Boden.BMP", "");
    folder.write("level1.lvl", "");
    std::filesystem::create_directory(folder.path() / "dir.bmp");
    EXPECT_EQ(datafolder::listFiles(folder.path(), ".bmp"), (std::vector<std::string> { "Boden.BMP", "wand.bmp" }));
    EXPECT_EQ(datafolder::listFiles(folder.path(), ".lvl"), (std::vector<std::string> { "level1.lvl" }));
    EXPECT_TRUE(datafolder::listFiles(folder.path() / "missing", ".bmp").empty());
}

// An install tree in a temporary folder: <root>/bin for the program, the
// shipped data under <root>/share/knabbel/data, the user's folder apart.
struct InstallTree {
    // The user's folder is left unmade, so a test can tell whether the code under test creates it.
    InstallTree()
    {
        std::filesystem::create_directories(bin);
        std::filesystem::create_directories(shipped);
    }
    void ship(const std::string& name, std::string_view bytes) const { std::ofstream(shipped / name) << bytes; }
    void own(const std::string& name, std::string_view bytes) const
    {
        // Made on the first file, so a tree without a call to own() has no user's folder.
        std::filesystem::create_directories(user);
        std::ofstream(user / name) << bytes;
    }
    datafolder::DataFolder located() const { return datafolder::locate({ bin, user }); }

    // Must stay the first member: the paths below are initialised from it in the order of
    // declaration.
    TempFolder root;
    std::filesystem::path bin = root.path() / "bin";
    std::filesystem::path shipped = root.path() / "share" / "knabbel" / "data";
    std::filesystem::path user = root.path() / "home" / "knabbel";
};

TEST(DataFolder, PortableFolderWinsElseTheUsersOverTheShipped)
{
    struct Case {
        const char* what;
        bool besideProgram;
        bool shippedThere;
        bool userKnown;
        bool layered;
    };
    for (const Case& c :
        { Case { "portable copy", true, true, true, false }, Case { "installed", false, true, true, true },
            Case { "installed, no place for the user's folder", false, true, false, false },
            Case { "neither: the missing folder is the portable one", false, false, true, false } }) {
        // A new tree for each case, as the steps below add or remove folders.
        InstallTree tree;
        if (c.besideProgram)
            std::filesystem::create_directory(tree.bin / "data");
        if (!c.shippedThere)
            std::filesystem::remove_all(tree.root.path() / "share");
        // An empty path stands for a user's folder that is not known. The result is then the
        // single layer bin/data even though shipped data is there, as the third case shows.
        const datafolder::DataFolder folder
            = datafolder::locate({ tree.bin, c.userKnown ? tree.user : std::filesystem::path() });
        if (c.layered) {
            // Named without "bin/..", as a message shows it.
            EXPECT_EQ(folder.layers(), (std::vector { tree.user, tree.shipped })) << c.what;
            // Compared as text too, because equality of paths overlooks doubled separators.
            EXPECT_EQ(folder.shipped().string(), tree.shipped.string()) << c.what;
        } else {
            EXPECT_EQ(folder.layers(), std::vector { tree.bin / "data" }) << c.what;
        }
        EXPECT_FALSE(std::filesystem::exists(tree.user)) << c.what;
    }
}

TEST(DataFolder, TheUsersFilesShadowTheShippedOnesAndEachNameIsListedOnce)
{
    InstallTree tree;
    // Level1.lvl is in both folders under one spelling, the wall in both under two, and the other
    // files in one folder each, so every lookup below has just one right answer.
    tree.ship("Level1.lvl", "shipped 1");
    tree.ship("level2.lvl", "shipped 2");
    tree.ship("Wand.bmp", "shipped wall");
    tree.ship("boden.bmp", "shipped floor");
    tree.own("Level1.lvl", "mine 1");
    tree.own("level3.lvl", "mine 3");
    tree.own("wand.bmp", "my wall");
    const datafolder::DataFolder folder = tree.located();

    EXPECT_EQ(datafolder::find(folder, "Level1.lvl"), tree.user / "Level1.lvl");
    EXPECT_EQ(datafolder::find(folder, "level1.lvl"), tree.user / "Level1.lvl");
    EXPECT_EQ(datafolder::find(folder, "level2.lvl"), tree.shipped / "level2.lvl");
    EXPECT_EQ(datafolder::find(folder, "level3.lvl"), tree.user / "level3.lvl");
    // The user's folder answers first, in any letter case, as it would alone.
    EXPECT_EQ(datafolder::find(folder, "Wand.bmp"), tree.user / "wand.bmp");
    EXPECT_EQ(datafolder::find(folder, "level4.lvl"), std::nullopt);
    EXPECT_EQ(datafolder::find(folder, "../share/knabbel/data/level2.lvl"), std::nullopt);

    // Level1.lvl appears once though both folders hold it.
    EXPECT_EQ(
        datafolder::listFiles(folder, ".lvl"), (std::vector<std::string> { "Level1.lvl", "level2.lvl", "level3.lvl" }));
    // Choosing a listed name opens the file that name stands for.
    EXPECT_EQ(datafolder::listFiles(folder, ".bmp"), (std::vector<std::string> { "boden.bmp", "wand.bmp" }));
}

TEST(DataFolder, TheUsersFolderIsMadeOnlyWhenWrittenTo)
{
    InstallTree tree;
    tree.ship("Level1.lvl", "shipped");
    const datafolder::DataFolder folder = tree.located();
    EXPECT_EQ(datafolder::find(folder, "Level1.lvl"), tree.shipped / "Level1.lvl");
    EXPECT_EQ(datafolder::listFiles(folder, ".lvl"), std::vector<std::string> { "Level1.lvl" });
    EXPECT_FALSE(std::filesystem::exists(tree.user));

    // The call returns the folder and creates it, parents included; the last check shows that the
    // shipped folder gained nothing.
    EXPECT_EQ(folder.ownForWriting(), tree.user);
    EXPECT_TRUE(std::filesystem::is_directory(tree.user));
    EXPECT_EQ(namesIn(tree.shipped), std::vector<std::string> { "Level1.lvl" });
}

} // namespace
