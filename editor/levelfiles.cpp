#include "form1.h"

#include "datafolder.h"
#include "levelreader.h"
#include "levelwriter.h"

namespace editor {

void Form1::Levelladen_Click() { Frame1.Visible = true; }

void Form1::File2_Click(const std::string& name) { Levelname = name; }

void Form1::Command1_Click()
{
    Frame1.Visible = false;
    Levelload();
}

void Form1::Levelload()
{
    // A file that cannot be opened, or is no level, reads as one without
    // fields: every read fails and leaves its target as it was.
    const levelfile::LevelFields level
        = levelfile::readLevelFile(levelFile(Purpose::Reading)).value_or(levelfile::LevelFields {});
    LoadPictures pictures(platform_.pictures, DatenPfad);
    for (int i = 0; i < board::kCells; ++i) {
        if (level.names[i])
            Feldbild[i] = *level.names[i];
        if (PicturePtr picture = pictures.load(Feldbild[i]))
            bild1[i].Picture = std::move(picture);
    }
    if (level.playerStart)
        SpielerPos = *level.playerStart;
    if (level.enemyStart)
        GegnerPos = *level.enemyStart;
    placeOnCell(pos, SpielerPos);
    placeOnCell(Geg, GegnerPos);
}

void Form1::Levelspeichern_Click()
{
    Levelname = platform_.dialogs.inputBox("Bitte Name für die Leveldatei eingeben", "Level speichern", Levelname);
    if (Levelname.empty())
        return;
    const std::string bytes = levelfile::levelFileBytes(Feldbild, SpielerPos, GegnerPos);
    if (!platform_.files.save(levelFile(Purpose::Writing), bytes))
        platform_.dialogs.messageBox(
            "Die Leveldatei " + Levelname + " konnte nicht gespeichert werden.", boxstyle::kWarning);
}

std::filesystem::path Form1::levelFile(Purpose purpose) const
{
    if (!datafolder::isBareName(Levelname))
        // A name with a folder part is the user's own choice: it is taken
        // from the data folder, as appending it to the folder's path would.
        return DatenPfad / std::filesystem::path(Levelname).relative_path();
    if (purpose == Purpose::Reading)
        if (const std::optional<std::filesystem::path> found = datafolder::find(DatenPfad, Levelname))
            return *found;
    return DatenPfad / Levelname;
}

} // namespace editor
