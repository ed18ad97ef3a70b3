#include "form1.h"

#include <fstream>
#include <map>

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
    // A file that cannot be opened reads as one without fields: every read
    // fails and leaves its target as it was.
    const std::filesystem::path file = levelFile(Purpose::Reading);
    std::ifstream in;
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error))
        in.open(file, std::ios::binary);
    levelfile::FieldReader reader(in);

    // A board names few different tiles; each is read from disk once per load.
    std::map<std::string, PicturePtr, std::less<>> pictures;
    for (int i = 0; i < board::kCells; ++i) {
        if (std::optional<std::string> name = reader.readText())
            Feldbild[i] = std::move(*name);
        auto [entry, isNew] = pictures.try_emplace(Feldbild[i]);
        if (isNew)
            entry->second = loadTile(Feldbild[i]);
        if (entry->second)
            bild1[i].Picture = entry->second;
    }
    if (const std::optional<std::int16_t> start = reader.readNumber())
        SpielerPos = *start;
    if (const std::optional<std::int16_t> start = reader.readNumber())
        GegnerPos = *start;
    board::placeOnCell(pos, bild1, SpielerPos);
    board::placeOnCell(Geg, bild1, GegnerPos);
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
