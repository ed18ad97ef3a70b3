#include "editor/form1.h"

#include "common/datafolder.h"
#include "common/levelreader.h"
#include "common/levelwriter.h"
#include "editor/savefailure.h"

namespace editor {
namespace {

// A name the game can open from the data folder: bare, and free of control
// characters (a pasted line break among them), which no level name holds.
bool isLevelFileName(std::string_view name)
{
    if (!datafolder::isBareName(name))
        return false;
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    return true;
}

} // namespace

void Form1::Levelladen_Click() { Frame1.Visible = true; }

void Form1::File2_Click(const std::string& name) { Levelname = name; }

void Form1::Command1_Click()
{
    Frame1.Visible = false;
    Levelload();
}

void Form1::Levelload()
{
    // A file that cannot be opened, a name with a folder part and a file that
    // is no level read as a file without fields: every read fails and leaves
    // its target as it was.
    const std::optional<std::filesystem::path> file = datafolder::find(DatenPfad, Levelname);
    showLevel((file ? levelfile::readLevelFile(*file) : std::nullopt).value_or(levelfile::LevelFields {}));
}

void Form1::showLevel(const levelfile::LevelFields& level)
{
    LoadPictures pictures(platform_.pictures, DatenPfad);
    PicturePtr picture;
    for (int i = 0; i < board::kCells; ++i) {
        if (level.names[i])
            Feldbild[i] = *level.names[i];
        // Neighbouring cells mostly name one tile: a run of them looks it up once.
        if (i == 0 || Feldbild[i] != Feldbild[i - 1])
            picture = pictures.load(Feldbild[i]);
        if (picture)
            bild1[i].Picture = picture;
    }
    if (level.playerStart)
        SpielerPos = *level.playerStart;
    if (level.enemyStart)
        GegnerPos = *level.enemyStart;
    board::placeOnCell(pos, bild1, SpielerPos);
    board::placeOnCell(Geg, bild1, GegnerPos);
    checkMarks = {};
}

void Form1::Levelspeichern_Click()
{
    // Refused before the name is asked for: no name would make the board savable.
    if (const std::optional<std::string> why = unwritableTile()) {
        platform_.dialogs.messageBox(*why + " Das Level wird nicht gespeichert.", boxstyle::kWarning);
        return;
    }
    Levelname = platform_.dialogs.inputBox("Bitte Name für die Leveldatei eingeben", "Level speichern", Levelname);
    if (Levelname.empty())
        return;
    if (!isLevelFileName(Levelname)) {
        platform_.dialogs.messageBox("Der Levelname darf keinen Ordner und keine Steuerzeichen enthalten. "
                                     "Das Level wird nicht gespeichert.",
            boxstyle::kWarning);
        return;
    }
    // A level whose name differs only in letter case is the one the game
    // plays under this name: the save replaces it under its own name instead
    // of writing a second file beside it, which the game would never open.
    if (const std::optional<std::filesystem::path> existing = datafolder::find(DatenPfad, Levelname))
        Levelname = existing->filename().string();
    const std::string bytes = levelfile::levelFileBytes(Feldbild, SpielerPos, GegnerPos);
    if (const std::error_code error = platform_.files.save(saveTarget(), bytes))
        platform_.dialogs.messageBox(saveFailureText(Levelname, DatenPfad.own(), error), boxstyle::kWarning);
}

std::optional<std::string> Form1::unwritableTile() const
{
    for (const std::string& tile : Feldbild)
        if (!levelfile::readsBackAsWritten(tile))
            return "Das Bild »" + tile
                + "« kann nicht in einer Leveldatei stehen: sein Name würde beim Laden anders gelesen.";
    return std::nullopt;
}

std::filesystem::path Form1::saveTarget() const
{
    // A save goes into the user's own folder only, so a shipped level is never changed.
    return DatenPfad.ownForWriting() / Levelname;
}

} // namespace editor
