/*
 * Tests how the editor form runs a level check: what it hands to the checker, what it leaves
 * untouched and how long the returned marks stay on the board. No games are played here: each test
 * puts the marks to be returned into check.found, presses Levelpruefen and reads the recorded call
 * from check.requests. What comes back appears in form.checkMarks, which later clicks either keep
 * or empty.
 */
#include <gmock/gmock.h>

#include <functional>

#include "common/levelwriter.h"
#include "tests/editor/editorfixture.h"
#include "tests/support/casename.h"

namespace editortest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Floor with a wall on 15 and dots on 14 and 26.
levelfile::TileNames floorBoard()
{
    levelfile::TileNames names;
    names.fill("boden.bmp");
    names[15] = "wand.bmp";
    names[14] = "punkt.bmp";
    names[26] = "punkt.bmp";
    return names;
}

// Not worked out from floorBoard(): a fixed answer with something in each of the three fields, so
// that it can't equal the empty CheckMarks that a cleared board is compared with.
editor::CheckMarks someMarks()
{
    editor::CheckMarks marks;
    marks.unreachableDots = { 26 };
    marks.faultyStarts = { 13 };
    marks.heat[40] = 3;
    marks.heat[41] = 1;
    return marks;
}

class LevelCheckTest : public EditorTest {
protected:
    // The player on 13, the enemy on 100.
    void loadFloorBoard() { loadLevel(floorBoard(), 13, 100); }
};

TEST_F(LevelCheckTest, ChecksTheBytesASaveWouldWriteAndLeavesTheEditorAsItWas)
{
    loadFloorBoard();
    // Board and player now differ from the loaded file (wall on 60, start moved from 13 to 12), so
    // the checked bytes must come from the form's present state.
    paint(60, "wand.bmp");
    form.possetzen_Click();
    form.bild1_Click(12);
    // Armed, the enemy's placement waits for a click the check must not take.
    form.Gegnerpos_Click();
    check.found = someMarks();
    const std::array<std::string, board::kCells> before = form.Feldbild;
    const std::vector<std::string> dataBefore = namesIn(data);

    form.Levelpruefen_Click();

    // An ASSERT, since the next line indexes the list: with no request recorded the test has to
    // end here.
    ASSERT_EQ(check.requests.size(), 1u);
    const CheckRequest& asked = check.requests[0];
    EXPECT_EQ(asked.name, "level7.lvl");
    EXPECT_EQ(asked.pictures, form.DatenPfad);
    EXPECT_THAT(asked.notes, IsEmpty());
    EXPECT_THAT(boxTexts(), IsEmpty());
    // The board, its starts, the armed placement and the data folder are as they were.
    EXPECT_EQ(form.Feldbild, before);
    EXPECT_EQ(cellUnder(form.pos), 12);
    EXPECT_EQ(cellUnder(form.Geg), 100);
    EXPECT_EQ(form.SetzeGegner, editor::kOn);
    EXPECT_EQ(namesIn(data), dataBefore);

    // What was checked is what Speichern writes, marks and all: none of them.
    form.Levelspeichern_Click();
    // Saving comes last because the folder comparison above must see only what the check did.
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].bytes, asked.bytes);
    EXPECT_EQ(form.checkMarks, someMarks());
}

TEST_F(LevelCheckTest, TellsWhatTheEditorSeesAmissBesideTheChecker)
{
    writeData("\"zitat.bmp");
    start();
    paint(50, "\"zitat.bmp");
    form.Levelname.clear();

    form.Levelpruefen_Click();

    ASSERT_EQ(check.requests.size(), 1u);
    EXPECT_EQ(check.requests[0].name, "Level ohne Namen");
    EXPECT_THAT(check.requests[0].notes,
        ElementsAre("Das Bild »\"zitat.bmp« kann nicht in einer Leveldatei stehen: sein Name würde beim Laden anders "
                    "gelesen."));
    // The starts not placed are the checker's to name, once; the bytes hold the cell 0 a save writes.
    EXPECT_TRUE(check.requests[0].unplaced.player);
    // The flags are needed beside the bytes: a start on cell 0 and one never placed are both
    // written as 0, so the bytes alone can't tell them apart.
    EXPECT_TRUE(check.requests[0].unplaced.enemy);
    EXPECT_TRUE(check.requests[0].bytes.ends_with("\r\n 0 \r\n 0 \r\n"));
}

// What the user does after a check, and whether the marks are still on the board after it.
struct AfterCheck {
    std::string what;
    std::function<void(editor::Form1&)> step;
    bool marksStay;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AfterCheck; a failing case then prints its description.
void PrintTo(const AfterCheck& c, std::ostream* out) { *out << c.what; }

class MarksAfterCheck : public LevelCheckTest, public testing::WithParamInterface<AfterCheck> { };

TEST_P(MarksAfterCheck, GoWithTheNextChangeOfTheBoard)
{
    const AfterCheck& c = GetParam();
    loadFloorBoard();
    check.found = someMarks();
    form.Levelpruefen_Click();
    // Without this, the cases that expect no marks would pass even if the check had never set any.
    ASSERT_EQ(form.checkMarks, someMarks());

    c.step(form);

    EXPECT_EQ(form.checkMarks, c.marksStay ? someMarks() : editor::CheckMarks {});
}

// Several cases come in pairs that pin down which click clears the marks: opening the load frame
// keeps them and Ok drops them; arming a placement keeps them and the click on a cell drops them,
// even when the placement is refused.
INSTANTIATE_TEST_SUITE_P(Check, MarksAfterCheck,
    testing::Values(AfterCheck { "a paint click",
                        [](editor::Form1& form) {
                            form.File1_Click("wand.bmp");
                            form.bild1_Click(60);
                        },
                        false },
        AfterCheck { "a refused placement of the player",
            [](editor::Form1& form) {
                form.possetzen_Click();
                form.bild1_Click(14);
            },
            false },
        AfterCheck { "a placement of the enemy",
            [](editor::Form1& form) {
                form.Gegnerpos_Click();
                form.bild1_Click(101);
            },
            false },
        AfterCheck { "Neu", [](editor::Form1& form) { form.Levelneu_Click(); }, false },
        AfterCheck { "Laden and Ok",
            [](editor::Form1& form) {
                form.Levelladen_Click();
                form.Command1_Click();
            },
            false },
        AfterCheck { "the load frame opened", [](editor::Form1& form) { form.Levelladen_Click(); }, true },
        AfterCheck { "Gitter", [](editor::Form1& form) { form.Gitter_Click(); }, true },
        AfterCheck { "a placement armed", [](editor::Form1& form) { form.possetzen_Click(); }, true },
        AfterCheck { "a tile chosen", [](editor::Form1& form) { form.File1_Click("wand.bmp"); }, true },
        AfterCheck { "Probe spielen", [](editor::Form1& form) { form.Probespielen_Click(); }, true },
        AfterCheck { "Speichern", [](editor::Form1& form) { form.Levelspeichern_Click(); }, true }),
    CaseNameOfWhat());

TEST_F(LevelCheckTest, ACheckClosedBeforeItsAnswerLeavesTheMarksAsTheyWere)
{
    loadFloorBoard();
    check.found = someMarks();
    form.Levelpruefen_Click();
    // An empty optional stands for a box closed early, as opposed to a finished check that found
    // nothing, which would give empty marks.
    check.found.reset();

    form.Levelpruefen_Click();

    // Two requests show that the second check really was asked for, so the marks did not stay
    // merely because nothing ran.
    EXPECT_EQ(check.requests.size(), 2u);
    EXPECT_EQ(form.checkMarks, someMarks());
}

} // namespace
} // namespace editortest
