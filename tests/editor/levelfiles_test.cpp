/*
 * Checks how the form writes a board to a level file and reads one back. A file is 120 tile names
 * in cell order, then the player start and the enemy start, one value per line. Saving asks for a
 * name through the fake dialog and passes the bytes to the fake saver, which writes them into the
 * data folder. Loading reads the file named by Levelname when Command1_Click runs. The tests
 * compare the file, the form's fields, the marker positions and the boxes shown.
 */
#include <cerrno>

#include <gmock/gmock.h>

#include "common/levelwriter.h"
#include "tests/editor/editorfixture.h"
#include "tests/support/casename.h"

namespace editortest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::string repeated(std::string_view line, int times)
{
    std::string bytes;
    for (int i = 0; i < times; ++i)
        bytes += line;
    return bytes;
}

// Takes the user's way through the frame. The list click just sets Levelname; the board changes
// with the last call.
void loadThroughTheFrame(editor::Form1& form, const std::string& listed)
{
    form.Levelladen_Click();
    form.File2_Click(listed);
    form.Command1_Click();
}

TEST_F(EditorTest, SaveRightAfterStartWritesTheDotBoard)
{
    start();

    form.Levelspeichern_Click();

    ASSERT_EQ(dialogs.inputRequests.size(), 1u);
    EXPECT_EQ(dialogs.inputRequests[0].prompt, "Bitte Name für die Leveldatei eingeben");
    EXPECT_EQ(dialogs.inputRequests[0].title, "Level speichern");
    EXPECT_EQ(dialogs.inputRequests[0].proposal, "Level1.lvl");
    const std::string written = readFileBytes(data / "Level1.lvl");
    // 120 lines of 11 bytes make 1320, and the two start lines of 5 bytes each add 10.
    EXPECT_EQ(written.size(), 1330u);
    EXPECT_EQ(written, repeated("punkt.bmp\r\n", 120) + " 0 \r\n 0 \r\n");
    EXPECT_THAT(dialogs.boxes, IsEmpty());
}

TEST_F(EditorTest, SaveWritesNamesAndStartsLineByLine)
{
    start();
    paint(0, "wand.bmp");
    // The player start needs a floor tile under it, so cell 17 is painted first. Cell 5 stays a
    // dot, which the enemy start accepts.
    paint(17, "boden.bmp");
    form.possetzen_Click();
    form.bild1_Click(17);
    form.Gegnerpos_Click();
    form.bild1_Click(5);
    dialogs.inputAnswers.push_back("level6.lvl");

    form.Levelspeichern_Click();

    // Cell 0, cells 1 to 16, cell 17 and cells 18 to 119: 1 + 16 + 1 + 102 = 120 names. Each start
    // has a blank on both sides.
    const std::string expected = "wand.bmp\r\n" + repeated("punkt.bmp\r\n", 16) + "boden.bmp\r\n"
        + repeated("punkt.bmp\r\n", 102) + " 17 \r\n 5 \r\n";
    EXPECT_EQ(readFileBytes(data / "level6.lvl"), expected);
    EXPECT_EQ(form.Levelname, "level6.lvl");
}

TEST_F(EditorTest, CancelledSaveEmptiesTheNameAndWritesNothing)
{
    start();
    dialogs.inputAnswers.push_back("");

    form.Levelspeichern_Click();
    // Painted after the cancelled save, so a load that read a file or reset the board would show
    // in cell 4.
    paint(4, "wand.bmp");
    form.Levelladen_Click();
    form.Command1_Click();

    EXPECT_EQ(form.Levelname, "");
    EXPECT_THAT(files.requests, IsEmpty());
    EXPECT_THAT(dialogs.boxes, IsEmpty());
    // Loading the empty name reads nothing: only the markers come onto cell 0.
    EXPECT_EQ(form.Feldbild[4], "wand.bmp");
    EXPECT_EQ(pictureName(form.bild1[4].Picture), "wand.bmp");
    EXPECT_EQ(cellUnder(form.pos), 0);
}

TEST_F(EditorTest, SaveReplacesAnExistingLevelWithoutAsking)
{
    writeData("level2.lvl", "old");
    start();
    dialogs.inputAnswers.push_back("level2.lvl");

    form.Levelspeichern_Click();

    EXPECT_EQ(readFileBytes(data / "level2.lvl").size(), 1330u);
    EXPECT_THAT(dialogs.boxes, IsEmpty());
}

// No extension is added and no letter changed, unless a level's name differs
// from the name only in letter case: that level is replaced under its own name.
TEST_F(EditorTest, SaveUsesTheNameAsTypedOrTheLevelItNamesInOtherLetterCase)
{
    writeData("neu.lvl", "old");
    start();
    // The answers serve the three saves in order. The first differs from the existing neu.lvl in
    // case alone and takes that name; the other two match no level and stay as typed.
    dialogs.inputAnswers.push_back("Neu.lvl");
    dialogs.inputAnswers.push_back("ohne Endung");
    dialogs.inputAnswers.push_back("Neu2.LVL");

    form.Levelspeichern_Click();
    EXPECT_EQ(form.Levelname, "neu.lvl");
    form.Levelspeichern_Click();
    form.Levelspeichern_Click();

    ASSERT_EQ(files.requests.size(), 3u);
    // Compares the paths handed to the saver, so the result does not hang on how the file system
    // treats letter case.
    EXPECT_EQ(files.requests[0].file, data / "neu.lvl");
    EXPECT_EQ(files.requests[1].file, data / "ohne Endung");
    EXPECT_EQ(files.requests[2].file, data / "Neu2.LVL");
}

// The box names the file, the folder and the system's reason; an error the
// editor has no words for is told by its number.
TEST_F(EditorTest, FailedSaveIsToldWithItsReasonAndKeepsName)
{
    start();
    files.failure = std::make_error_code(std::errc::io_error);
    dialogs.inputAnswers.push_back("level3.lvl");
    form.Levelspeichern_Click();
    files.failure = std::make_error_code(std::errc::cross_device_link);
    dialogs.inputAnswers.push_back("level3.lvl");
    form.Levelspeichern_Click();

    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[0].text,
        "Die Leveldatei level3.lvl konnte nicht gespeichert werden.\nOrdner: " + data.string()
            + "\nGrund: Der Datenträger meldet einen Schreibfehler.");
    // The number comes from EXDEV because errno values can differ between systems.
    EXPECT_EQ(dialogs.boxes[1].text,
        "Die Leveldatei level3.lvl konnte nicht gespeichert werden.\nOrdner: " + data.string()
            + "\nGrund: Das System meldet den Fehler Nummer " + std::to_string(EXDEV) + ".");
    EXPECT_EQ(dialogs.boxes[0].style, boxstyle::kWarning);
    // The typed name stays although both saves failed.
    EXPECT_EQ(form.Levelname, "level3.lvl");
}

std::string tileRefusal(const std::string& tile)
{
    return "Das Bild »" + tile
        + "« kann nicht in einer Leveldatei stehen: sein Name würde beim Laden anders gelesen. "
          "Das Level wird nicht gespeichert.";
}

const std::string kNameRefusal
    = "Der Levelname darf keinen Ordner und keine Steuerzeichen enthalten. Das Level wird nicht gespeichert.";

// A case tests either a tile or a name. With a tile set, the refusal comes before the name box
// opens, so the queued answer in typed is never used.
struct RefusedSave {
    const char* what;
    std::string tile; // painted into one cell, "" for none
    std::string typed;
};

// GoogleTest finds this through the argument's type and prints the label instead of the raw bytes
// of the struct.
void PrintTo(const RefusedSave& c, std::ostream* out) { *out << c.what; }

class SaveRefusal : public EditorTest, public testing::WithParamInterface<RefusedSave> { };

// Refused with a box before anything is written: a board with a tile whose
// name would read back as another, before the name is asked for; a name that
// is no file of the data folder once it is typed.
TEST_P(SaveRefusal, ShowsWhyAndWritesNothing)
{
    const RefusedSave& c = GetParam();
    if (!c.tile.empty())
        writeData(c.tile);
    start();
    if (!c.tile.empty())
        paint(30, c.tile);
    dialogs.inputAnswers.push_back(c.typed);

    form.Levelspeichern_Click();

    EXPECT_THAT(files.requests, IsEmpty());
    // Looks at the folder above data, where a file saved as "../neu.lvl" would turn up as a second
    // entry.
    EXPECT_EQ(namesIn(program.path()), std::vector<std::string> { "data" });
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].style, boxstyle::kWarning);
    if (c.tile.empty()) {
        EXPECT_EQ(dialogs.boxes[0].text, kNameRefusal);
        EXPECT_EQ(dialogs.inputRequests.size(), 1u);
        // The typed name is taken over even when it is refused; in the tile cases below, the name
        // from the start remains because none was asked for.
        EXPECT_EQ(form.Levelname, c.typed);
    } else {
        EXPECT_EQ(dialogs.boxes[0].text, tileRefusal(c.tile));
        EXPECT_THAT(dialogs.inputRequests, IsEmpty());
        EXPECT_EQ(form.Levelname, "Level1.lvl");
    }
}

// A blank in front or a comma makes the saver's format put quotes round a name, as the round trip
// test shows, so a quote inside such a name would clash with them. The names cover both kinds of
// slash, a drive, the parent folder and control characters, including 0x7F, which lies above the
// printable ASCII range.
INSTANTIATE_TEST_SUITE_P(EditorSave, SaveRefusal,
    testing::Values(RefusedSave { "tile with leading quote", "\"zitat.bmp", "neu.lvl" },
        RefusedSave { "tile with blank then quote", " \"zitat.bmp", "neu.lvl" },
        RefusedSave { "tile with quote and comma", "a\",b.bmp", "neu.lvl" },
        RefusedSave { "name up a folder", "", "../neu.lvl" },
        RefusedSave { "name in a subfolder", "", "unter/neu.lvl" },
        RefusedSave { "name with backslash", "", "unter\\neu.lvl" }, RefusedSave { "name with drive", "", "C:neu.lvl" },
        RefusedSave { "name dot dot", "", ".." }, RefusedSave { "name with line break", "", "neu.lvl\r\n" },
        RefusedSave { "name with tab", "", "neu\t.lvl" }, RefusedSave { "name with delete", "", "neu\x7F.lvl" }),
    CaseNameOfWhat());

TEST_F(EditorTest, LoadIgnoresANameWithAFolderPart)
{
    levelfile::TileNames names;
    names.fill("wand.bmp");
    // The file does exist one level above data and differs from the start board: following the
    // path would give walls and an enemy start of 2.
    program.write("draussen.lvl", levelfile::levelFileBytes(names, 1, 2));
    start();
    // Set directly, since Command1_Click loads whatever name is held here, whether or not it came
    // from the list.
    form.Levelname = "../draussen.lvl";

    form.Levelladen_Click();
    form.Command1_Click();

    EXPECT_EQ(form.Feldbild[0], "punkt.bmp");
    EXPECT_EQ(form.GegnerPos, 0);
}

TEST_F(EditorTest, LoadThroughTheFrameShowsTilesAndPlacesMarkers)
{
    levelfile::TileNames names;
    names.fill("boden.bmp");
    // Cell 0 differs from the rest, so names read one place too early or too late would show at
    // the first cell.
    names[0] = "wand.bmp";
    writeData("level4.lvl", levelfile::levelFileBytes(names, 25, 118));
    start();

    form.Levelladen_Click();
    EXPECT_TRUE(form.Frame1.Visible);
    form.File2_Click("level4.lvl");
    EXPECT_EQ(form.Levelname, "level4.lvl");
    // Choosing the file has not touched the board yet; that waits for Ok.
    EXPECT_EQ(form.Feldbild[0], "punkt.bmp");
    form.Command1_Click();

    EXPECT_FALSE(form.Frame1.Visible);
    EXPECT_EQ(form.Feldbild[0], "wand.bmp");
    EXPECT_EQ(pictureName(form.bild1[0].Picture), "wand.bmp");
    EXPECT_EQ(form.Feldbild[119], "boden.bmp");
    EXPECT_EQ(pictureName(form.bild1[119].Picture), "boden.bmp");
    EXPECT_EQ(form.SpielerPos, 25);
    EXPECT_EQ(cellUnder(form.pos), 25);
    EXPECT_EQ(form.GegnerPos, 118);
    EXPECT_EQ(cellUnder(form.Geg), 118);
    EXPECT_THAT(dialogs.boxes, IsEmpty());
}

TEST_F(EditorTest, OkWithoutListClickLoadsTheNameInTheBoxInAnyLetterCase)
{
    levelfile::TileNames names;
    names.fill("wand.bmp");
    writeData("level5.lvl", levelfile::levelFileBytes(names, 1, 2));
    start();
    form.Levelname = "LEVEL5.LVL";

    form.Levelladen_Click();
    form.Command1_Click();

    EXPECT_EQ(form.Feldbild[60], "wand.bmp");
    EXPECT_EQ(form.GegnerPos, 2);
    // Loading finds level5.lvl but leaves the name as typed, whereas saving takes over the
    // existing file's spelling.
    EXPECT_EQ(form.Levelname, "LEVEL5.LVL");
}

// One file content and the state expected after loading it over a prepared board. spieler and
// posCell are separate because a start off the board is stored while the marker stays where it
// was.
struct DamagedFile {
    const char* what;
    std::string bytes; // for "missing" no file is written at all
    const char* cell0;
    const char* cell1;
    std::int16_t spieler;
    std::int16_t gegner;
    int posCell; // where the marker stands afterwards
};

void PrintTo(const DamagedFile& c, std::ostream* out) { *out << c.what; }

class DamagedLoad : public EditorTest, public testing::WithParamInterface<DamagedFile> { };

// The board before each load: cell 0 "boden.bmp", cell 1 "wand.bmp", starts 13 and 14.
TEST_P(DamagedLoad, ChangesOnlyWhatTheFileReaches)
{
    const DamagedFile& c = GetParam();
    // Compared as a string_view, since == on two char pointers would compare addresses.
    if (std::string_view(c.what) != "missing")
        writeData("kaputt.lvl", c.bytes);
    start();
    paint(0, "boden.bmp");
    paint(1, "wand.bmp");
    // Floor under cell 13, or the player start would be refused there and the board would not be
    // the one described above.
    paint(13, "boden.bmp");
    form.possetzen_Click();
    form.bild1_Click(13);
    form.Gegnerpos_Click();
    form.bild1_Click(14);

    loadThroughTheFrame(form, "kaputt.lvl");

    EXPECT_EQ(form.Feldbild[0], c.cell0);
    EXPECT_EQ(form.Feldbild[1], c.cell1);
    // A dot in each case: the file either ends before cell 2 or names a dot for it.
    EXPECT_EQ(form.Feldbild[2], "punkt.bmp");
    EXPECT_EQ(form.SpielerPos, c.spieler);
    EXPECT_EQ(form.GegnerPos, c.gegner);
    EXPECT_EQ(cellUnder(form.pos), c.posCell);
    EXPECT_THAT(dialogs.boxes, IsEmpty());
}

const std::string kDots = repeated("punkt.bmp\r\n", 120);

// Values end at a comma as well as at a line end: "5,7" gives both starts, and the unquoted
// "rot,blau.bmp" fills cell 0 with "rot" and cell 1 with "blau.bmp". Where the file stops, the old
// values stay, so "one name" changes cell 0 and leaves cells 1 and up alone. "abc" keeps the
// player at 13, yet the next line still sets the enemy to 9. With 200 and -1 both indexes are
// stored, but the player marker stays on cell 13.
INSTANTIATE_TEST_SUITE_P(EditorFiles, DamagedLoad,
    testing::Values(DamagedFile { "missing", "", "boden.bmp", "wand.bmp", 13, 14, 13 },
        DamagedFile { "empty", "", "boden.bmp", "wand.bmp", 13, 14, 13 },
        DamagedFile { "one name", "wand.bmp\r\n", "wand.bmp", "wand.bmp", 13, 14, 13 },
        DamagedFile { "names only", kDots, "punkt.bmp", "punkt.bmp", 13, 14, 13 },
        DamagedFile { "starts on one line", kDots + "5,7\r\n", "punkt.bmp", "punkt.bmp", 5, 7, 5 },
        DamagedFile { "starts without blanks", kDots + "6\r\n8\r\n", "punkt.bmp", "punkt.bmp", 6, 8, 6 },
        DamagedFile { "start off the board", kDots + " 200 \r\n-1 \r\n", "punkt.bmp", "punkt.bmp", 200, -1, 13 },
        DamagedFile { "start not a number", kDots + "abc\r\n 9 \r\n", "punkt.bmp", "punkt.bmp", 13, 9, 13 },
        DamagedFile { "unquoted comma", "rot,blau.bmp\r\n", "rot", "blau.bmp", 13, 14, 13 }),
    CaseNameOfWhat());

TEST_F(EditorTest, LoadedNameWithoutPictureKeepsTheOldPictureAndIsSavedBack)
{
    levelfile::TileNames names;
    names.fill("punkt.bmp");
    names[3] = "stein.bmp";
    // 300 lies beyond the last cell, 119. The byte comparison at the end therefore also shows that
    // such a start is saved back unchanged, not brought into range.
    writeData("stein.lvl", levelfile::levelFileBytes(names, 300, 0));
    start();
    // A wall picture in cell 3 tells a kept picture from the dot the start put there.
    paint(3, "wand.bmp");

    loadThroughTheFrame(form, "stein.lvl");
    dialogs.inputAnswers.push_back("zurueck.lvl");
    form.Levelspeichern_Click();

    EXPECT_EQ(form.Feldbild[3], "stein.bmp");
    EXPECT_EQ(pictureName(form.bild1[3].Picture), "wand.bmp");
    EXPECT_EQ(readFileBytes(data / "zurueck.lvl"), readFileBytes(data / "stein.lvl"));
}

// Edited, saved, loaded over another board and saved again: the same 122 lines.
// A name with a comma or a leading blank comes back as itself.
TEST_F(EditorTest, LoadAndSaveRoundTripGivesTheSameFile)
{
    writeData("rot,blau.bmp");
    writeData(" blank.bmp");
    start();
    paint(0, "wand.bmp");
    paint(1, "rot,blau.bmp");
    paint(2, " blank.bmp");
    paint(50, "boden.bmp");
    form.possetzen_Click();
    form.bild1_Click(50);
    form.Gegnerpos_Click();
    form.bild1_Click(119);
    // Kept before the board is cleared below, as the state the load has to restore.
    const auto board = form.Feldbild;
    dialogs.inputAnswers.push_back("eins.lvl");
    form.Levelspeichern_Click();
    const std::string first = readFileBytes(data / "eins.lvl");
    // Both names must stand in quotes: without them the comma would split the first into two
    // values, as the "unquoted comma" case shows.
    ASSERT_NE(first.find("\"rot,blau.bmp\"\r\n\" blank.bmp\"\r\n"), std::string::npos);

    form.Levelneu_Click();
    paint(7, "wand.bmp");
    // Levelneu_Click and the painted cell change the board; zeroing both indexes makes sure that
    // 50 and 119 come from the file.
    form.SpielerPos = 0;
    form.GegnerPos = 0;
    loadThroughTheFrame(form, "eins.lvl");
    EXPECT_EQ(form.Feldbild, board);
    EXPECT_EQ(pictureName(form.bild1[1].Picture), "rot,blau.bmp");
    EXPECT_EQ(cellUnder(form.pos), 50);
    EXPECT_EQ(cellUnder(form.Geg), 119);

    dialogs.inputAnswers.push_back("zwei.lvl");
    form.Levelspeichern_Click();
    EXPECT_EQ(readFileBytes(data / "zwei.lvl"), first);
}

} // namespace
} // namespace editortest
