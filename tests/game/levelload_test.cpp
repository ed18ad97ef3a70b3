/*
 * Checks what starting or reloading a level does to the form: the cells and their pictures, the
 * dot counter, the figures' places, the timers and the messages. Several tests load a good level
 * first, then replace or remove Level1.lvl and start again, so that what stays from the first load
 * can be told from what the second one set. Calling LevelLoad directly repeats the load without
 * the menu click.
 */
#include "tests/game/gamefixture.h"

namespace gametest {
namespace {

// Three dots, the rest floor walled in on the left; player on 13, enemy on 100.
const std::string kSmallLevel = levelBytes(
    {
        "#...        ",
        "#           ",
        "#           ",
        "#           ",
        "#           ",
        "#           ",
        "#           ",
        "#           ",
        "#           ",
        "#           ",
    },
    13, 100);

using LevelLoadTest = GameTest;

// The fixture's constructor has already run Form_Load, but no level was started, so the cells have
// no pictures while both figures show their built-in ones.
TEST_F(LevelLoadTest, WindowStartsIdle)
{
    EXPECT_EQ(form.DatenPfad.layers(), std::vector { program.path() / "data" });
    EXPECT_EQ(form.Zeit, "0 : 00");
    EXPECT_EQ(form.LevelCount, "0");
    EXPECT_EQ(form.PunkteLEFT, "0");
    EXPECT_FALSE(form.Typ.Visible);
    EXPECT_EQ(form.Image1.Top, 5400);
    EXPECT_TRUE(timersOn().empty());
    for (const game::Image& cell : form.bild1)
        EXPECT_EQ(cell.Picture, nullptr);
    EXPECT_EQ(pictureName(form.Typ.Picture), "builtin:figur");
    EXPECT_EQ(pictureName(form.Image1.Picture), "builtin:gegner");
}

TEST_F(LevelLoadTest, SpielNeuLoadsTheFirstLevel)
{
    startLevel(kSmallLevel);
    EXPECT_EQ(form.LevelDatei, "Level1.lvl");
    EXPECT_EQ(form.LevelCount, "1");
    EXPECT_EQ(form.PunkteLEFT, "3");
    EXPECT_EQ(form.Zeit, "0 : 00");
    // Feld holds the kinds as letters: '#' at cell 0 gives H, '.' at cell 1 gives P, the blank at
    // cell 4 gives W.
    EXPECT_EQ(form.Feld[0], "H");
    EXPECT_EQ(form.Feld[1], "P");
    EXPECT_EQ(form.Feld[4], "W");
    EXPECT_EQ(pictureName(form.bild1[0].Picture), "wand.bmp");
    EXPECT_EQ(pictureName(form.bild1[2].Picture), "punkt.bmp");
    EXPECT_EQ(pictureName(form.bild1[119].Picture), "boden.bmp");
    EXPECT_EQ(form.SpielerPos, 13);
    EXPECT_EQ(form.GegnerPos, 100);
    EXPECT_EQ(cellUnder(form.Typ), 13);
    EXPECT_EQ(cellUnder(form.Image1), 100);
    EXPECT_TRUE(form.Typ.Visible);
    EXPECT_EQ(timersOn(), (std::vector<std::string> { "TimerZeit", "TimerMove", "GEGNAHH" }));
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(LevelLoadTest, EveryLoadReadsEachPictureFileOnceAndAnew)
{
    startLevel(kSmallLevel);
    const PicturePtr first = form.bild1[5].Picture;
    pictures.loaded.clear();
    form.LevelLoad();
    const auto data = program.path() / "data";
    // The files are read in the order the cells first name them: wall at cell 0, dot at 1, floor
    // at 4.
    EXPECT_EQ(pictures.loaded,
        (std::vector<std::filesystem::path> { data / "wand.bmp", data / "punkt.bmp", data / "boden.bmp" }));
    EXPECT_NE(form.bild1[5].Picture, first) << "read anew on the next load";
    EXPECT_EQ(form.bild1[5].Picture, form.bild1[6].Picture) << "one picture for the cells of one file";

    // Names in other letter case lead to the same file: still one read.
    std::string names;
    for (int i = 0; i < board::kCells; ++i)
        names += (i % 3 == 0 ? "wand.bmp" : i % 3 == 1 ? "WAND.BMP" : "Wand.bmp") + std::string("\r\n");
    writeFile("Level1.lvl", names + " 13 \r\n 100 \r\n");
    pictures.loaded.clear();
    form.LevelLoad();
    EXPECT_EQ(pictures.loaded, std::vector<std::filesystem::path> { data / "wand.bmp" });
}

// The file has 90 lines: floor for cells 0 to 88 and a dot for cell 89. Cells 90 to 119 take that
// last name again, so 1 + 30 = 31 dots are counted. No start lines are left to read, so 13 and 100
// stay from the level before.
TEST_F(LevelLoadTest, AShortFileRepeatsItsLastNameAndKeepsTheStarts)
{
    startLevel(kSmallLevel);
    std::string shortFile;
    for (int i = 0; i < 90; ++i)
        shortFile += i == 89 ? "punkt.bmp\r\n" : "boden.bmp\r\n";
    writeFile("Level1.lvl", shortFile);
    form.Spielneu_Click();
    EXPECT_EQ(form.PunkteLEFT, "31");
    for (int i = 89; i < 120; ++i) {
        EXPECT_EQ(form.Feld[i], "P") << i;
        EXPECT_EQ(pictureName(form.bild1[i].Picture), "punkt.bmp") << i;
    }
    EXPECT_EQ(form.SpielerPos, 13);
    EXPECT_EQ(form.GegnerPos, 100);
}

TEST_F(LevelLoadTest, NamesOfNoKnownKindKeepTheKindTheCellHad)
{
    startLevel(kSmallLevel);
    std::string bytes = kSmallLevel;
    // Cell 0 becomes an upper-case wall name, cell 1 another picture, cell 2 a path.
    bytes.replace(0, 8, "WAND.BMP");
    // Two line end bytes follow each name, so cell 1 starts at 8 + 2 = 10 and cell 2 at 10 + 9 + 2
    // = 21. Each replacement is as long as the old name, which keeps these offsets right.
    bytes.replace(10, 9, "stein.bmp");
    bytes.replace(21, 9, "../x.bmp!");
    writeFile("Level1.lvl", bytes);
    form.Spielneu_Click();
    EXPECT_EQ(form.Feld[0], "H");
    EXPECT_EQ(form.Feld[1], "P");
    EXPECT_EQ(form.Feld[2], "P");
    // Cell 3 is the one dot still named. Cells 1 and 2 keep their P but are not counted: the
    // counter goes by the names just read, not by Feld.
    EXPECT_EQ(form.PunkteLEFT, "1");
    // The picture is found in other letter case; a name with a folder part is none.
    EXPECT_EQ(pictureName(form.bild1[0].Picture), "wand.bmp");
    EXPECT_EQ(pictureName(form.bild1[1].Picture), "stein.bmp");
    EXPECT_EQ(pictureName(form.bild1[2].Picture), "punkt.bmp");
}

TEST_F(LevelLoadTest, TilesThatCannotBeLoadedAreReportedOncePerLoad)
{
    std::string bytes = kSmallLevel;
    // Cell 0 names a missing picture, cells 1 to 3 a file that is no picture.
    bytes.replace(0, 8, "fehlt.bmp");
    writeFile("kaputt.bmp", "no picture");
    // The longer name at cell 0 has shifted the later ones, so they are searched for. Each pass
    // replaces the first punkt.bmp left, which takes cells 1, 2 and 3 in turn.
    for (int cell = 1; cell <= 3; ++cell)
        bytes.replace(bytes.find("punkt.bmp"), 9, "kaputt.bmp");
    writeFile("Level1.lvl", bytes);
    form.Spielneu_Click();
    EXPECT_EQ(report.names, (std::vector<std::string> { "fehlt.bmp", "kaputt.bmp" }));
    form.LevelLoad();
    EXPECT_EQ(report.names.size(), 4u);
    // A file that names nothing at all misses no picture.
    writeFile("Level1.lvl", "");
    form.LevelLoad();
    EXPECT_EQ(report.names.size(), 4u);
}

TEST_F(LevelLoadTest, TheFirstLevelIsFoundInOtherLetterCase)
{
    // Written directly, since startLevel would name the file Level1.lvl.
    writeFile("level1.LVL", kSmallLevel);
    form.Spielneu_Click();
    EXPECT_EQ(form.PunkteLEFT, "3");
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(LevelLoadTest, AMissingLevelChangesNothingStopsAndSaysSo)
{
    startLevel(kSmallLevel);
    // Turns right, steps from 13 to 14 and lets the clock reach 0 : 01. Both values differ from a
    // fresh start, so the checks below would notice a reset.
    form.Form_KeyDown(39, 0);
    form.TimerMove_Timer();
    form.TimerZeit_Timer();
    std::filesystem::remove(data / "Level1.lvl");
    const auto feld = form.Feld;
    const PicturePtr cell = form.bild1[1].Picture;

    form.Spielneu_Click();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Die Leveldatei Level1.lvl fehlt oder kann nicht gelesen werden.");
    EXPECT_EQ(dialogs.boxes[0].style, boxstyle::kWarning);
    EXPECT_TRUE(timersOn().empty());
    EXPECT_EQ(form.Feld, feld);
    EXPECT_EQ(form.bild1[1].Picture, cell);
    EXPECT_EQ(form.Zeit, "0 : 01");
    EXPECT_EQ(form.PunkteLEFT, "3");
    EXPECT_EQ(form.SpielerPos, 14);
}

TEST_F(LevelLoadTest, NoLevelAtAllRightAfterStartStaysIdle)
{
    form.Spielneu_Click();
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_FALSE(form.Typ.Visible);
    EXPECT_EQ(form.LevelCount, "0");
    // No restart loop: no timer runs that could find both figures on cell 0.
    EXPECT_TRUE(timersOn().empty());
}

TEST_F(LevelLoadTest, AnEmptyFileLoadsAsNothingRead)
{
    startLevel(kSmallLevel);
    writeFile("Level1.lvl", "");
    form.Spielneu_Click();
    EXPECT_TRUE(dialogs.boxes.empty());
    // No name was read, so no dot is counted, though Feld still holds the P from the level before.
    EXPECT_EQ(form.PunkteLEFT, "0");
    EXPECT_EQ(form.Feld[1], "P");
    EXPECT_EQ(form.SpielerPos, 13);
    EXPECT_EQ(timersOn(), (std::vector<std::string> { "TimerZeit", "TimerMove", "GEGNAHH" }));
}

TEST_F(LevelLoadTest, StartsOffTheBoardLeaveTheFiguresWhereTheyWere)
{
    startLevel(kSmallLevel);
    // The two start lines take 6 + 7 = 13 bytes. The values put in their place lie just outside
    // cells 0 to 119, one past the last and one before the first.
    std::string bytes = kSmallLevel.substr(0, kSmallLevel.size() - 13); // drop " 13 \r\n 100 \r\n"
    ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    writeFile("Level1.lvl", bytes + " 120 \r\n-1 \r\n");
    form.Spielneu_Click();
    EXPECT_EQ(form.SpielerPos, 120);
    EXPECT_EQ(form.GegnerPos, -1);
    EXPECT_EQ(cellUnder(form.Typ), 13);
    EXPECT_EQ(cellUnder(form.Image1), 100);
}

} // namespace
} // namespace gametest
