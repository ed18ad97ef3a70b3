#include <fstream>
#include <map>

#include "datafolder.h"
#include "form1.h"
#include "levelreader.h"

namespace game {
namespace {

void addToCaption(std::string& caption, int delta)
{
    caption = std::to_string(captionNumber(caption).value_or(0) + delta);
}

std::optional<std::filesystem::path> existingFile(const datafolder::DataFolder& folder, std::string_view name)
{
    std::optional<std::filesystem::path> file = datafolder::find(folder, name);
    std::error_code error;
    if (file && !std::filesystem::is_regular_file(*file, error))
        return std::nullopt;
    return file;
}

} // namespace

bool Form1::LevelLoad()
{
    std::ifstream file;
    if (const auto path = existingFile(DatenPfad, LevelDatei))
        file.open(*path, std::ios::binary);
    if (!file.is_open()) {
        // Nothing to play: rather than start an empty board on which both
        // figures meet at once, stop and say so.
        stopAllTimers();
        platform_.dialogs.messageBox(
            "Die Leveldatei " + LevelDatei + " fehlt oder kann nicht gelesen werden.", boxstyle::kWarning);
        return false;
    }

    reportedSinceLoad_.clear();
    PunkteLEFT = "0";
    levelfile::FieldReader reader(file);
    // A cell whose line is missing repeats the name read last.
    std::string tileName;
    // A board names few different tiles: each name is looked up in the folder
    // once per load, while every cell still reads its picture anew.
    std::map<std::string, std::optional<std::filesystem::path>, std::less<>> tileFiles;
    for (int i = 0; i < board::kCells; ++i) {
        if (std::optional<std::string> field = reader.readText())
            tileName = std::move(*field);
        if (tileName == "boden.bmp")
            Feld[i] = "W";
        if (tileName == "wand.bmp")
            Feld[i] = "H";
        if (tileName == "punkt.bmp") {
            Feld[i] = "P";
            addToCaption(PunkteLEFT, 1);
        }
        auto [tileFile, isNew] = tileFiles.try_emplace(tileName);
        if (isNew)
            tileFile->second = datafolder::find(DatenPfad, tileName);
        PicturePtr picture = tileFile->second ? platform_.pictures.load(*tileFile->second) : nullptr;
        if (picture)
            bild1[i].Picture = std::move(picture);
        else if (!tileName.empty()) // a cell that names nothing misses no picture
            cannotLoad(tileName);
    }
    if (const auto start = reader.readNumber())
        SpielerPos = *start;
    if (const auto start = reader.readNumber())
        GegnerPos = *start;
    file.close();

    board::placeOnCell(Image1, bild1, GegnerPos);
    board::placeOnCell(Typ, bild1, SpielerPos);
    Typ.Visible = true;
    Sekunden = 0;
    Zeit = "0 : 00";
    if (std::optional<std::string> number = levelNumberOf(LevelDatei))
        LevelCount = std::move(*number);
    TimerZeit.setEnabled(true);
    TimerMove.setEnabled(true);
    GEGNAHH.setEnabled(true);
    return true;
}

void Form1::CheckSpielEnde()
{
    if (captionNumber(PunkteLEFT) != 0)
        return;
    stopAllTimers();
    platform_.dialogs.messageBox("Level erfolgreich beendet!", boxstyle::kInformation);

    const std::optional<int> current = captionNumber(LevelCount);
    if (!current)
        return;
    const std::string next = "level" + std::to_string(*current + 1) + ".lvl";
    // The end of the chain is no error: the finished board simply stays.
    if (!existingFile(DatenPfad, next))
        return;
    LevelDatei = next;
    LevelLoad();
}

} // namespace game
