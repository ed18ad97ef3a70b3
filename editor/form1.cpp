/*
 * Sets up the editor's state and handles the clicks that clear the board, pick a tile and switch
 * the grid. The constructor only places cells and markers; Form_Load must follow, as it finds the
 * folder that the file lists and loadTile depend on. A cell's tile name and its picture are kept
 * apart, in Feldbild and bild1, so a failed load can change one without the other.
 */
#include "editor/form1.h"

#include "common/datafolder.h"
#include "common/rules/kinds.h"

namespace editor {
namespace {

// Below the client area (5205 twips high), so a marker is out of sight until placed.
constexpr int kHiddenTop = 5400;

} // namespace

Form1::Form1(const Platform& platform, datafolder::Places places)
    : platform_(platform)
    , places_(std::move(places))
{
    for (int i = 0; i < board::kCells; ++i) {
        bild1[i].Left = board::cellLeft(i);
        bild1[i].Top = board::cellTop(i);
    }
    Image1.Left = 7320;
    Image1.Top = 4680;
    pos.Left = 120;
    pos.Top = kHiddenTop;
    pos.Picture = platform_.pictures.builtIn(BuiltInPicture::Startmarke);
    Geg.Left = 720;
    Geg.Top = kHiddenTop;
    Geg.Picture = platform_.pictures.builtIn(BuiltInPicture::Gegner);
}

bool Form1::Form_Load()
{
    SetzeSpieler = kOff;
    SetzeGegner = kOff;
    // 0 is also the index of a cell, so it does not by itself mean unplaced: standsOn also
    // compares the marker's position, and one still at kHiddenTop matches no cell.
    SpielerPos = 0;
    GegnerPos = 0;
    DatenPfad = datafolder::locate(places_);

    std::error_code error;
    // With an error code passed in, a folder that cannot be examined counts as missing instead of
    // throwing.
    if (!std::filesystem::is_directory(DatenPfad.shipped(), error)) {
        platform_.dialogs.messageBox("Der Datenordner " + DatenPfad.shipped().string() + " fehlt.", boxstyle::kWarning);
        return false;
    }
    File1 = datafolder::listFiles(DatenPfad, ".bmp");
    File2 = datafolder::listFiles(DatenPfad, ".lvl");
    Levelname = "Level1.lvl";
    // Needs DatenPfad, set above, to load the dot tile.
    Levelneu_Click();
    return true;
}

void Form1::Levelneu_Click()
{
    // One picture serves all 120 cells, and a failure is told once, not per cell.
    const PicturePtr dot = loadTile(rules::kDotTile);
    if (!dot)
        cannotLoad(rules::kDotTile);
    for (int i = 0; i < board::kCells; ++i) {
        Feldbild[i] = rules::kDotTile;
        if (dot)
            bild1[i].Picture = dot;
    }
    checkMarks = {};
}

void Form1::File1_Click(const std::string& name)
{
    // Taken even if the picture fails to load, so the next painted cell gets this name.
    AuswahlBild = name;
    if (const PicturePtr picture = loadTile(name))
        Image1.Picture = picture;
    else
        cannotLoad(name);
}

void Form1::Gitter_Click()
{
    // Gitter still holds the old state here: false gives border 1, and only then turns true.
    const int border = Gitter ? 0 : 1;
    for (Image& cell : bild1)
        cell.BorderStyle = border;
    Gitter = !Gitter;
}

PicturePtr Form1::loadTile(std::string_view name) const { return loadFromFolder(platform_.pictures, DatenPfad, name); }

void Form1::cannotLoad(std::string_view name) const
{
    platform_.dialogs.messageBox("Das Bild " + std::string(name) + " kann nicht geladen werden.", boxstyle::kWarning);
}

} // namespace editor
