#include "common/datafolder.h"
#include "common/levelreader.h"
#include "common/rules/levelload.h"
#include "game/form1.h"

namespace game {
namespace {

std::optional<std::filesystem::path> existingFile(const datafolder::DataFolder& folder, std::string_view name)
{
    std::optional<std::filesystem::path> file = datafolder::find(folder, name);
    std::error_code error;
    if (file && !std::filesystem::is_regular_file(*file, error))
        return std::nullopt;
    return file;
}

} // namespace

std::optional<levelfile::LevelFields> Form1::levelToLoad() const
{
    if (single_)
        return single_->fields;
    const std::optional<std::filesystem::path> path = existingFile(DatenPfad, LevelDatei);
    return path ? levelfile::readLevelFile(*path) : std::nullopt;
}

bool Form1::LevelLoad()
{
    const std::optional<levelfile::LevelFields> level = levelToLoad();
    if (!level) {
        // Nothing to play: rather than start an empty board on which both
        // figures meet at once, stop and say so.
        stopAllTimers();
        platform_.dialogs.messageBox(
            "Die Leveldatei " + LevelDatei + " fehlt oder kann nicht gelesen werden.", boxstyle::kWarning);
        return false;
    }

    reportedSinceLoad_.clear();
    rules::LoadedLevel loaded = rules::loadLevel(*level, Feld);
    Feld = std::move(loaded.kinds);
    maze_ = rules::Maze::of(Feld);
    PunkteLEFT = std::to_string(loaded.dots);
    LoadPictures& pictures = levelPictures_.emplace(platform_.pictures, DatenPfad);
    PicturePtr picture;
    for (int i = 0; i < board::kCells; ++i) {
        const std::string& tileName = loaded.tiles[i];
        // Neighbouring cells mostly name one tile: a run of them looks it up once.
        if (i == 0 || tileName != loaded.tiles[i - 1])
            picture = pictures.load(tileName);
        if (picture)
            bild1[i].Picture = picture;
        else if (!tileName.empty()) // a cell that names nothing misses no picture
            cannotLoad(tileName);
    }
    if (loaded.player)
        SpielerPos = *loaded.player;
    if (loaded.enemy)
        GegnerPos = *loaded.enemy;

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
    // A level played alone has no next one: once it is won, the game is over.
    if (single_) {
        if (platform_.endProgram)
            platform_.endProgram();
        return;
    }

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
