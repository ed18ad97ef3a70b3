#include <fstream>

#include <gtest/gtest.h>

#include "common/levelwriter.h"
#include "editor/atomicfilesaver.h"
#include "editor/form1.h"
#include "game/form1.h"
#include "tests/support/fakes.h"
#include "tests/support/tempfolder.h"

namespace {

// Lets the game form run without any audio output.
class Silence : public game::SoundPlayer {
public:
    void play(const std::filesystem::path&) override { }
};

// A constant in place of random numbers makes each run of the game form the same.
class NoChance : public game::RandomSource {
public:
    double next() override { return 0.0; }
};

// A level file with the same tile in every cell; 0 and 119 are the first and last cells of the
// twelve by ten board.
std::string boardOf(const std::string& tile)
{
    levelfile::TileNames names;
    names.fill(tile);
    return levelfile::levelFileBytes(names, 0, 119);
}

// An installed copy in a temporary folder: the programs in bin, the shipped
// data in share/knabbel/data, the user's own folder not made yet.
class InstalledCopy : public testing::Test {
protected:
    InstalledCopy()
    {
        // Only these two folders are made. places.user is left out on purpose, as the tests check
        // when it comes into being.
        std::filesystem::create_directories(places.program);
        std::filesystem::create_directories(shipped);
        for (const char* tile :
            { "punkt.bmp", "boden.bmp", "wand.bmp", "links.ICO", "rechts.ICO", "hoch.ICO", "runter.ICO" })
            ship(tile, kFakeBitmap);
        // Walls everywhere: a first level that is not finished at once.
        ship("Level1.lvl", boardOf("wand.bmp"));
        ship("level2.lvl", boardOf("wand.bmp"));
    }
    // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
    // statement, so the file is complete before anything reads it.
    void ship(const std::string& name, std::string_view bytes) const
    {
        std::ofstream(shipped / name, std::ios::binary) << bytes;
    }
    // A snapshot of names and contents: comparing two of them shows an added, removed or changed
    // file alike.
    std::vector<std::pair<std::string, std::string>> shippedFiles() const
    {
        std::vector<std::pair<std::string, std::string>> files;
        for (const std::string& name : namesIn(shipped))
            files.emplace_back(name, readFileBytes(shipped / name));
        return files;
    }

    // Has to be declared before shipped and places, whose initialisers use its path; it is also
    // destroyed after them.
    TempFolder root;
    std::filesystem::path shipped = root.path() / "share" / "knabbel" / "data";
    datafolder::Places places { root.path() / "bin", root.path() / "home" / "knabbel" };
    FakePictureLoader pictures;
    FakeDialogs dialogs;
    editor::AtomicFileSaver saver;
};

TEST_F(InstalledCopy, TheEditorSavesIntoTheUsersFolderAndTheGamePlaysItInTheChain)
{
    // Taken before any form exists, so the later comparisons cover everything the editor and the
    // game do.
    const auto shippedBefore = shippedFiles();
    editor::Form1 editing(editor::Platform { pictures, dialogs, saver }, places);
    ASSERT_TRUE(editing.Form_Load());
    EXPECT_EQ(editing.File2, (std::vector<std::string> { "Level1.lvl", "level2.lvl" }));
    EXPECT_EQ(editing.File1, (std::vector<std::string> { "boden.bmp", "punkt.bmp", "wand.bmp" }));
    editing.Levelladen_Click();
    editing.Command1_Click();
    dialogs.inputAnswers.push_back("");
    editing.Levelspeichern_Click();
    // With the folder still absent here, whatever is in it further down can only come from the
    // save that follows.
    EXPECT_FALSE(std::filesystem::exists(places.user)) << "made before any save";

    // Floor everywhere, so the level is done as soon as it is loaded.
    editing.File1_Click("boden.bmp");
    // The tile picked just above goes onto one cell per click, so the whole board has to be gone
    // through.
    for (std::int16_t cell = 0; cell < board::kCells; ++cell)
        editing.bild1_Click(cell);
    editing.Levelname = "Level1.lvl";
    editing.Levelspeichern_Click();
    EXPECT_EQ(namesIn(places.user), std::vector<std::string> { "Level1.lvl" });
    EXPECT_EQ(shippedFiles(), shippedBefore);
    EXPECT_TRUE(dialogs.boxes.empty());

    // A fresh form reads the folders again, so this checks the files on disk and not what the
    // first form remembers. A level present in both folders is listed once.
    editor::Form1 again(editor::Platform { pictures, dialogs, saver }, places);
    ASSERT_TRUE(again.Form_Load());
    EXPECT_EQ(again.File2, (std::vector<std::string> { "Level1.lvl", "level2.lvl" }));

    Silence sound;
    NoChance random;
    game::Form1 playing(game::Platform { pictures, dialogs, sound, random, {} }, places);
    playing.Form_Load();
    playing.Spielneu_Click();
    EXPECT_EQ(playing.Feld[57], "W") << "the shipped Level1.lvl was loaded";
    playing.CheckSpielEnde();
    EXPECT_EQ(playing.LevelCount, "2");
    EXPECT_EQ(playing.Feld[57], "H");
    // Playing must leave the shipped data alone just as saving does.
    EXPECT_EQ(shippedFiles(), shippedBefore);
}

// Typed in other letter case, the name of a shipped level is saved under the
// shipped spelling into the user's folder, where it takes the shipped level's place.
TEST_F(InstalledCopy, ALevelSavedInOtherLetterCaseTakesTheShippedLevelsName)
{
    const auto shippedBefore = shippedFiles();
    editor::Form1 editing(editor::Platform { pictures, dialogs, saver }, places);
    ASSERT_TRUE(editing.Form_Load());
    // The answer has to be queued before the click, which asks for the name while it runs.
    dialogs.inputAnswers.push_back("LEVEL2.lvl");
    editing.Levelspeichern_Click();

    EXPECT_TRUE(dialogs.boxes.empty());
    // The form itself takes on the shipped spelling, not only the file.
    EXPECT_EQ(editing.Levelname, "level2.lvl");
    EXPECT_EQ(namesIn(places.user), std::vector<std::string> { "level2.lvl" });
    EXPECT_EQ(shippedFiles(), shippedBefore);
    editor::Form1 again(editor::Platform { pictures, dialogs, saver }, places);
    ASSERT_TRUE(again.Form_Load());
    // Had the typed spelling been kept, a file system that tells case apart would give a third
    // entry, LEVEL2.lvl.
    EXPECT_EQ(again.File2, (std::vector<std::string> { "Level1.lvl", "level2.lvl" }));
}

TEST_F(InstalledCopy, WithoutItsShippedDataTheEditorNamesTheFolderItMisses)
{
    // Takes away the shipped data only; the program's folder stays.
    std::filesystem::remove_all(root.path() / "share");
    editor::Form1 editing(editor::Platform { pictures, dialogs, saver }, places);
    EXPECT_FALSE(editing.Form_Load());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    // The folder named is data beside the program, not the share folder that was removed.
    EXPECT_EQ(dialogs.boxes[0].text, "Der Datenordner " + (places.program / "data").string() + " fehlt.");
    // A failed start must not leave an empty user's folder behind.
    EXPECT_FALSE(std::filesystem::exists(places.user));
}

} // namespace
