#include "editor/form1.h"

#include "common/rules/kinds.h"

namespace editor {

void Form1::possetzen_Click() { SetzeSpieler = kOn; }

void Form1::Gegnerpos_Click() { SetzeGegner = kOn; }

void Form1::bild1_Click(std::int16_t Index)
{
    if (!board::onBoard(Index))
        return;
    // Whatever the click does, the board it was checked as is gone.
    checkMarks = {};
    if (SetzeSpieler == kOff && SetzeGegner == kOff) {
        // A tile that cannot be loaded leaves the old picture, yet the cell takes the name.
        if (const PicturePtr picture = loadTile(AuswahlBild))
            bild1[Index].Picture = picture;
        Feldbild[Index] = AuswahlBild;
    } else if (SetzeSpieler == kOn) {
        // The mode ends with this click, whether the cell is accepted or not.
        SetzeSpieler = kOff;
        if (Feldbild[Index] != rules::kFloorTile) {
            platform_.dialogs.messageBox("Hier kann die Startposition nicht hin!", boxstyle::kOk);
            return;
        }
        pos.Left = bild1[Index].Left;
        pos.Top = bild1[Index].Top;
        SpielerPos = Index;
    } else if (SetzeGegner == kOn) {
        SetzeGegner = kOff;
        if (Feldbild[Index] == rules::kWallTile) {
            platform_.dialogs.messageBox("Hier kann die Gegnerposition nicht hin!", boxstyle::kOk);
            return;
        }
        Geg.Left = bild1[Index].Left;
        Geg.Top = bild1[Index].Top;
        GegnerPos = Index;
    }
}

} // namespace editor
