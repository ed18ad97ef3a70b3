#include "editor/form1.h"

#include "common/levelwriter.h"

namespace editor {

void Form1::Levelpruefen_Click()
{
    if (!platform_.check)
        return;
    // The bytes a save would write, so the check reads back what the game would read.
    const std::string bytes = levelfile::levelFileBytes(Feldbild, SpielerPos, GegnerPos);
    const std::string name = Levelname.empty() ? "Level ohne Namen" : Levelname;
    // A start not placed yet is the checker's to name, once, as not placed.
    std::vector<std::string> notes;
    if (std::optional<std::string> tile = unwritableTile())
        notes.push_back(std::move(*tile));
    const rules::UnplacedStarts unplaced { !standsOn(pos, SpielerPos), !standsOn(Geg, GegnerPos) };
    // A check closed early leaves the marks as they were: every change to the
    // board clears them, so any that are left belong to this very board.
    if (std::optional<CheckMarks> found = platform_.check->check(name, bytes, DatenPfad, notes, unplaced))
        checkMarks = std::move(*found);
}

} // namespace editor
