/*
 * Checks the state the editor form has after start-up and what the preview, New and the grid
 * change or leave alone. The tests put files into the data folder or spoil them, start the form,
 * call its click handlers directly and then read its fields and the recorded message boxes.
 * Whether a file changes before or after the start matters, because the two file lists are filled
 * once at start-up while New and a palette click load their picture again. A cell's tile name and
 * its picture are held separately and are checked separately, since a failed load lets them
 * differ.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "tests/editor/editorfixture.h"
#include "tests/support/casename.h"

namespace editortest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(EditorTest, StartsWithDotsEverywhereAndNothingChosen)
{
    // Written in the reverse of the order expected in File2, with a text file that must appear in
    // neither list.
    writeData("level2.lvl", "");
    writeData("Level1.lvl", "");
    writeData("notizen.txt", "");
    start();

    for (int i = 0; i < board::kCells; ++i) {
        EXPECT_EQ(form.Feldbild[i], "punkt.bmp") << "cell " << i;
        EXPECT_EQ(pictureName(form.bild1[i].Picture), "punkt.bmp") << "cell " << i;
        EXPECT_EQ(form.bild1[i].BorderStyle, 0) << "cell " << i;
    }
    // Positions are in twips, with cells 480 apart and twelve to a row. Cell 119 is in column 11
    // and row 9, counted from 0, so its left is 120 + 11 * 480 = 5400 and its top 360 + 9 * 480 =
    // 4680.
    EXPECT_EQ(form.bild1[0].Left, 120);
    EXPECT_EQ(form.bild1[0].Top, 360);
    EXPECT_EQ(form.bild1[119].Left, 5400);
    EXPECT_EQ(form.bild1[119].Top, 4680);

    EXPECT_EQ(form.Levelname, "Level1.lvl");
    EXPECT_FALSE(form.Gitter);
    EXPECT_FALSE(form.Frame1.Visible);
    EXPECT_EQ(form.AuswahlBild, "");
    EXPECT_EQ(form.Image1.Picture, nullptr);
    EXPECT_EQ(form.SetzeSpieler, 0);
    EXPECT_EQ(form.SetzeGegner, 0);
    // 0 is also the number of the first cell, so these values alone do not show that no start has
    // been placed; the marker positions below do.
    EXPECT_EQ(form.SpielerPos, 0);
    EXPECT_EQ(form.GegnerPos, 0);
    // Both markers wait below the 5205-twip client area.
    EXPECT_GT(form.pos.Top, 5205);
    EXPECT_GT(form.Geg.Top, 5205);
    EXPECT_EQ(pictureName(form.pos.Picture), "builtin:startmarke");
    EXPECT_EQ(pictureName(form.Geg.Picture), "builtin:gegner");

    EXPECT_EQ(form.DatenPfad.layers(), std::vector { data });
    EXPECT_THAT(form.File1, ElementsAre("boden.bmp", "punkt.bmp", "wand.bmp"));
    EXPECT_THAT(form.File2, ElementsAre("Level1.lvl", "level2.lvl"));
    EXPECT_THAT(dialogs.boxes, IsEmpty());
}

TEST_F(EditorTest, MissingDataFolderIsToldAndStopsTheStart)
{
    std::filesystem::remove_all(data);

    // Called directly so that its result can be checked.
    EXPECT_FALSE(form.Form_Load());

    EXPECT_THAT(boxTexts(), ElementsAre("Der Datenordner " + data.string() + " fehlt."));
    // The folder is checked before any picture is loaded, so one box tells of the fault instead of
    // one for each missing tile.
    EXPECT_THAT(pictures.loaded, IsEmpty());
}

TEST_F(EditorTest, ChosenTileIsShownInThePreview)
{
    start();

    form.File1_Click("wand.bmp");

    EXPECT_EQ(form.AuswahlBild, "wand.bmp");
    EXPECT_EQ(pictureName(form.Image1.Picture), "wand.bmp");
    EXPECT_THAT(dialogs.boxes, IsEmpty());
}

// The two ways a tile cannot be loaded.
struct SpoiledTile {
    const char* what;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    void (*spoil)(const std::filesystem::path& file);
};

void PrintTo(const SpoiledTile& c, std::ostream* out) { *out << c.what; }

// Opening the stream truncates the file, so the damaged tile still exists under its name but holds
// no picture. Both cases must lead to the same message.
const SpoiledTile kSpoiledTiles[] = {
    { "missing", [](const std::filesystem::path& file) { std::filesystem::remove(file); } },
    { "damaged", [](const std::filesystem::path& file) { std::ofstream(file, std::ios::binary) << "not a picture"; } },
};

class UnloadableTile : public EditorTest, public testing::WithParamInterface<SpoiledTile> {
protected:
    void spoil(const char* tile) const { GetParam().spoil(data / tile); }
    std::string cannotLoad(const std::string& tile) const { return "Das Bild " + tile + " kann nicht geladen werden."; }
};

// Told once at start-up and once per New, not once per cell; the editor goes
// on, and the cells keep whatever picture they had.
TEST_P(UnloadableTile, DotTileIsToldOncePerFillAndTheCellsKeepTheirPictures)
{
    // Spoiled before the start, so no cell has ever had a picture and they stay null, while the
    // tile names are filled in all the same.
    spoil("punkt.bmp");
    start();
    EXPECT_THAT(boxTexts(), ElementsAre(cannotLoad("punkt.bmp")));
    EXPECT_EQ(form.Feldbild[119], "punkt.bmp");
    EXPECT_EQ(form.bild1[119].Picture, nullptr);
    EXPECT_EQ(form.Levelname, "Level1.lvl");

    // With the file whole again, New gives every cell the dot picture. Cell 7 is then painted with
    // floor so that it can be told apart after the next failure.
    writeData("punkt.bmp");
    form.Levelneu_Click();
    paint(7, "boden.bmp");
    spoil("punkt.bmp");
    dialogs.boxes.clear();
    // Two fills must give two messages: the failure is told again each time, and the picture
    // loaded by the earlier New is not reused.
    form.Levelneu_Click();
    form.Levelneu_Click();

    EXPECT_THAT(boxTexts(), ElementsAre(cannotLoad("punkt.bmp"), cannotLoad("punkt.bmp")));
    // The name has become the dot while the picture is still the floor painted before.
    EXPECT_EQ(form.Feldbild[7], "punkt.bmp");
    EXPECT_EQ(pictureName(form.bild1[7].Picture), "boden.bmp");
    EXPECT_EQ(pictureName(form.bild1[8].Picture), "punkt.bmp");
}

TEST_P(UnloadableTile, PaletteTileIsToldAndThePreviewKeepsItsPicture)
{
    writeData("stein.bmp");
    start();
    // Spoiled only after the start, when the palette has already been read.
    spoil("stein.bmp");
    // Gives the preview a picture to keep; the failed choice below still changes AuswahlBild.
    form.File1_Click("wand.bmp");

    form.File1_Click("stein.bmp");

    EXPECT_THAT(boxTexts(), ElementsAre(cannotLoad("stein.bmp")));
    EXPECT_EQ(form.AuswahlBild, "stein.bmp");
    EXPECT_EQ(pictureName(form.Image1.Picture), "wand.bmp");
}

INSTANTIATE_TEST_SUITE_P(EditorStart, UnloadableTile, testing::ValuesIn(kSpoiledTiles), CaseNameOfWhat());

TEST_F(EditorTest, FolderWithoutBitmapsGivesAnEmptyPalette)
{
    for (const char* tile : { "punkt.bmp", "boden.bmp", "wand.bmp" })
        std::filesystem::remove(data / tile);

    start();

    EXPECT_THAT(form.File1, IsEmpty());
    EXPECT_EQ(form.Image1.Picture, nullptr);
}

TEST_F(EditorTest, PaletteAndLevelListAreNotRefreshed)
{
    start();
    writeData("stein.bmp");
    writeData("level9.lvl", "");
    // Queued before the save, which asks for the file name.
    dialogs.inputAnswers.push_back("level7.lvl");
    form.Levelspeichern_Click();
    form.Levelneu_Click();

    EXPECT_THAT(form.File1, ElementsAre("boden.bmp", "punkt.bmp", "wand.bmp"));
    EXPECT_THAT(form.File2, IsEmpty());
}

TEST_F(EditorTest, GridTogglesTheBorderOfEveryCellAndKeepsThePictures)
{
    start();
    paint(119, "wand.bmp");

    form.Gitter_Click();
    EXPECT_TRUE(form.Gitter);
    for (int i = 0; i < board::kCells; ++i)
        EXPECT_EQ(form.bild1[i].BorderStyle, 1) << "cell " << i;

    form.Gitter_Click();
    EXPECT_FALSE(form.Gitter);
    for (int i = 0; i < board::kCells; ++i)
        EXPECT_EQ(form.bild1[i].BorderStyle, 0) << "cell " << i;
    // Cell 119 was painted before both toggles, so its wall shows that neither one redrew the
    // board with dots.
    EXPECT_EQ(pictureName(form.bild1[119].Picture), "wand.bmp");
    EXPECT_EQ(pictureName(form.bild1[0].Picture), "punkt.bmp");
}

TEST_F(EditorTest, NewFillsDotsAndKeepsStartsMarkersNameChoiceGridAndModes)
{
    start();
    paint(20, "boden.bmp");
    // A placement has to be armed before the click that uses it, so each start takes two calls.
    form.possetzen_Click();
    form.bild1_Click(20);
    form.Gegnerpos_Click();
    form.bild1_Click(31);
    form.Gitter_Click();
    form.File1_Click("wand.bmp");
    form.Levelname = "eigen.lvl";
    // Armed again with no click to follow, so that New meets a pending placement; the -1 at the
    // end shows it is still armed.
    form.possetzen_Click();
    // Copies, not references, so the comparison below is with the positions from before New.
    const editor::Image pos = form.pos;
    const editor::Image geg = form.Geg;

    form.Levelneu_Click();

    for (int i = 0; i < board::kCells; ++i)
        EXPECT_EQ(form.Feldbild[i], "punkt.bmp") << "cell " << i;
    EXPECT_EQ(pictureName(form.bild1[20].Picture), "punkt.bmp");
    EXPECT_EQ(form.SpielerPos, 20);
    EXPECT_EQ(form.GegnerPos, 31);
    EXPECT_EQ(form.pos.Left, pos.Left);
    EXPECT_EQ(form.pos.Top, pos.Top);
    EXPECT_EQ(form.Geg.Left, geg.Left);
    EXPECT_EQ(form.Geg.Top, geg.Top);
    EXPECT_EQ(form.Levelname, "eigen.lvl");
    EXPECT_EQ(form.AuswahlBild, "wand.bmp");
    EXPECT_TRUE(form.Gitter);
    EXPECT_EQ(form.bild1[5].BorderStyle, 1);
    EXPECT_EQ(form.SetzeSpieler, -1);
}

} // namespace
} // namespace editortest
