/*
 * Checks what a click on a board cell does: place the player start, place the enemy start or paint
 * the chosen tile. possetzen_Click and Gegnerpos_Click arm a mode through a flag, and the next
 * bild1_Click uses up one armed mode, the player's first. With neither armed, the click stores the
 * name chosen through File1_Click and shows its picture if it can be loaded. Tests read the cell
 * names, the marker positions, the flags and the refusal boxes.
 */
#include <gmock/gmock.h>

#include "tests/editor/editorfixture.h"
#include "tests/support/casename.h"

namespace editortest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kPlayerRefused = "Hier kann die Startposition nicht hin!";
constexpr const char* kEnemyRefused = "Hier kann die Gegnerposition nicht hin!";

// The two flags before a click on cell 42, and the state expected after it. A flag is -1 when on
// and 0 when off.
struct FlagCase {
    std::int16_t spieler;
    std::int16_t gegner;
    const char* feldbildAfter; // of the clicked dot cell, "boden.bmp" being the chosen tile
    std::vector<std::string> boxes;
    int gegnerCell;
    std::int16_t spielerAfter;
    std::int16_t gegnerAfter;
};

void PrintTo(const FlagCase& c, std::ostream* out)
{
    *out << "SetzeSpieler " << c.spieler << ", SetzeGegner " << c.gegner;
}

class CellClick : public EditorTest, public testing::WithParamInterface<FlagCase> { };

TEST_P(CellClick, DoesWhatItsFlagsSay)
{
    const FlagCase& c = GetParam();
    start();
    form.File1_Click("boden.bmp");
    form.SetzeSpieler = c.spieler;
    form.SetzeGegner = c.gegner;

    form.bild1_Click(42);

    EXPECT_EQ(form.Feldbild[42], c.feldbildAfter);
    EXPECT_EQ(boxTexts(), c.boxes);
    // Holds in each case, because a dot never accepts the player start.
    EXPECT_EQ(cellUnder(form.pos), -1);
    EXPECT_EQ(cellUnder(form.Geg), c.gegnerCell);
    EXPECT_EQ(form.SetzeSpieler, c.spielerAfter);
    EXPECT_EQ(form.SetzeGegner, c.gegnerAfter);
    for (const ShownBox& box : dialogs.boxes)
        EXPECT_EQ(box.style, boxstyle::kOk);
}

// With both flags on, the player is tried first and refused; that clears its flag and leaves the
// enemy's at -1 for the next click. With the enemy's alone, the marker goes to 42 and the dot
// keeps its name.
INSTANTIATE_TEST_SUITE_P(EditorFlags, CellClick,
    testing::Values(FlagCase { 0, 0, "boden.bmp", {}, -1, 0, 0 },
        FlagCase { -1, 0, "punkt.bmp", { kPlayerRefused }, -1, 0, 0 },
        FlagCase { -1, -1, "punkt.bmp", { kPlayerRefused }, -1, 0, -1 }, FlagCase { 0, -1, "punkt.bmp", {}, 42, 0, 0 }),
    [](const testing::TestParamInfo<FlagCase>& info) {
        // Test names may hold letters, digits and underscores, so -1 is spelled out as a word.
        const auto flag = [](std::int16_t value) { return value == editor::kOn ? "On" : "Off"; };
        return std::string("Spieler") + flag(info.param.spieler) + "Gegner" + flag(info.param.gegner);
    });

struct PlacementCase {
    const char* tile; // "" for a paint click before any tile was chosen
    bool playerAllowed;
    bool enemyAllowed;
};

void PrintTo(const PlacementCase& c, std::ostream* out) { *out << '"' << c.tile << '"'; }

class Placement : public EditorTest, public testing::WithParamInterface<PlacementCase> { };

// The rules look at the stored name, letter case included, not at the picture.
TEST_P(Placement, FollowsTheCellsExactName)
{
    const PlacementCase& c = GetParam();
    writeData("stein.bmp");
    start();
    // Tests the first character: for "" no tile is chosen, and the paint click stores an empty
    // name.
    if (*c.tile)
        form.File1_Click(c.tile);
    form.bild1_Click(30);
    // The name must be stored in the case's own spelling, or the checks below would test another
    // tile.
    ASSERT_EQ(form.Feldbild[30], c.tile);

    // Each mode is armed just before its click on the same cell, so a player refusal comes first
    // in the list of boxes.
    form.possetzen_Click();
    form.bild1_Click(30);
    form.Gegnerpos_Click();
    form.bild1_Click(30);

    std::vector<std::string> refusals;
    if (!c.playerAllowed)
        refusals.push_back(kPlayerRefused);
    if (!c.enemyAllowed)
        refusals.push_back(kEnemyRefused);
    EXPECT_EQ(boxTexts(), refusals);
    EXPECT_EQ(cellUnder(form.pos), c.playerAllowed ? 30 : -1);
    // 0 is the index from the start: a refused placement leaves it alone.
    EXPECT_EQ(form.SpielerPos, c.playerAllowed ? 30 : 0);
    EXPECT_EQ(cellUnder(form.Geg), c.enemyAllowed ? 30 : -1);
    EXPECT_EQ(form.GegnerPos, c.enemyAllowed ? 30 : 0);
    EXPECT_EQ(form.SetzeSpieler, 0);
    EXPECT_EQ(form.SetzeGegner, 0);
}

// "Boden.bmp" and "WAND.BMP" find their files in other letter case, so they
// are painted with a picture, yet they are not the names the rules know.
INSTANTIATE_TEST_SUITE_P(EditorTileNames, Placement,
    testing::Values(PlacementCase { "boden.bmp", true, true }, PlacementCase { "punkt.bmp", false, true },
        PlacementCase { "wand.bmp", false, false }, PlacementCase { "stein.bmp", false, true },
        PlacementCase { "Boden.bmp", false, true }, PlacementCase { "WAND.BMP", false, true },
        PlacementCase { "", false, true }),
    [](const testing::TestParamInfo<PlacementCase>& info) {
        return *info.param.tile ? caseName(info.param.tile) : std::string("no_tile_chosen");
    });

TEST_F(EditorTest, RefusedPlacementEndsTheModeSoTheNextClickPaints)
{
    start();
    form.File1_Click("wand.bmp");
    form.possetzen_Click();
    // Arming twice neither switches the mode off nor queues a second placement: one refusal
    // follows, then a painted cell.
    form.possetzen_Click();

    form.bild1_Click(3);
    form.bild1_Click(3);

    EXPECT_THAT(boxTexts(), ElementsAre(kPlayerRefused));
    EXPECT_EQ(form.Feldbild[3], "wand.bmp");
    EXPECT_EQ(pictureName(form.bild1[3].Picture), "wand.bmp");
}

TEST_F(EditorTest, BothModesArmedServePlayerThenEnemyThenPaint)
{
    start();
    paint(13, "boden.bmp");
    form.File1_Click("wand.bmp");
    // The enemy is armed first on purpose: the order of the clicks on the cells is still player,
    // then enemy.
    form.Gegnerpos_Click();
    form.possetzen_Click();

    form.bild1_Click(13);
    form.bild1_Click(14);
    form.bild1_Click(15);

    EXPECT_THAT(dialogs.boxes, IsEmpty());
    EXPECT_EQ(cellUnder(form.pos), 13);
    EXPECT_EQ(form.SpielerPos, 13);
    EXPECT_EQ(cellUnder(form.Geg), 14);
    EXPECT_EQ(form.GegnerPos, 14);
    EXPECT_EQ(form.Feldbild[14], "punkt.bmp");
    EXPECT_EQ(form.Feldbild[15], "wand.bmp");
}

TEST_F(EditorTest, PaintingOverAStartLeavesMarkerAndIndex)
{
    start();
    paint(119, "boden.bmp");
    form.possetzen_Click();
    form.bild1_Click(119);
    form.Gegnerpos_Click();
    form.bild1_Click(119);

    // A wall would refuse both starts, but the rule is applied when a start is placed, not when
    // its cell is painted later.
    paint(119, "wand.bmp");

    EXPECT_EQ(form.Feldbild[119], "wand.bmp");
    EXPECT_EQ(cellUnder(form.pos), 119);
    EXPECT_EQ(form.SpielerPos, 119);
    EXPECT_EQ(cellUnder(form.Geg), 119);
    EXPECT_EQ(form.GegnerPos, 119);
}

TEST_F(EditorTest, PaintWithoutChosenTileEmptiesTheNameAndKeepsThePicture)
{
    start();

    form.bild1_Click(0);

    EXPECT_EQ(form.Feldbild[0], "");
    // With no tile chosen there is no picture to show, so name and picture of the cell part ways
    // here.
    EXPECT_EQ(pictureName(form.bild1[0].Picture), "punkt.bmp");
    EXPECT_THAT(dialogs.boxes, IsEmpty());
}

TEST_F(EditorTest, PaintWithAnUnloadableTileNamesTheCellSilently)
{
    writeData("kaputt.bmp", "not a picture");
    start();
    form.File1_Click("kaputt.bmp");
    // Drops whatever choosing the broken tile showed, so the last check covers the paint click
    // alone.
    dialogs.boxes.clear();

    form.bild1_Click(9);

    // The name is stored although its picture cannot be loaded; the cell goes on showing the dot.
    EXPECT_EQ(form.Feldbild[9], "kaputt.bmp");
    EXPECT_EQ(pictureName(form.bild1[9].Picture), "punkt.bmp");
    EXPECT_THAT(dialogs.boxes, IsEmpty());
}

} // namespace
} // namespace editortest
