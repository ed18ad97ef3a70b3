#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/board.h"
#include "common/datafolder.h"
#include "common/dialogs.h"
#include "common/levelreader.h"
#include "common/picture.h"
#include "common/rules/startfaults.h"

namespace editor {

// Writes a whole file so that the old one stays as it was until every byte of
// the new one is on disk.
class FileSaver {
public:
    virtual ~FileSaver() = default;
    // The error that kept the file from being written, none when it was; the
    // old file is unchanged after a failure.
    virtual std::error_code save(const std::filesystem::path& file, std::string_view bytes) = 0;
};

// Plays a level on the game's own rules and window, from its fields alone:
// nothing of it is written anywhere. Returns while it is being played.
class Probe {
public:
    virtual ~Probe() = default;
    virtual void play(
        const std::string& name, const levelfile::LevelFields& level, const datafolder::DataFolder& pictures)
        = 0;
};

// What a check found on the board, cell by cell, for the board to show.
struct CheckMarks {
    std::vector<int> unreachableDots;
    // A start off its kind of cell, or both starts on one cell.
    std::vector<int> faultyStarts;
    // How often the enemy caught either bot on each cell.
    std::array<int, board::kCells> catches {};
    // 0 to 3: how often the bots were caught on each cell, from never or
    // seldom to most.
    std::array<int, board::kCells> heat {};

    bool operator==(const CheckMarks&) const = default;
};

// Checks a level as knabbelcheck does: reading back, pictures, starts,
// unreachable dots, the playing test and the difficulty. The games run off
// the user-interface thread while a box shows how far they got; then the box
// shows the answer, headed by `name` and by what the editor itself sees amiss
// (`notes`); the starts `unplaced` are said to be missing, once. Returns once the box is closed: the marks when it
// showed the answer, nothing when it was closed before, which stops the games.
class LevelCheck {
public:
    virtual ~LevelCheck() = default;
    // `bytes` are what a save would write; `pictures` the data folder with all its layers.
    virtual std::optional<CheckMarks> check(const std::string& name, std::string_view bytes,
        const datafolder::DataFolder& pictures, const std::vector<std::string>& notes,
        const rules::UnplacedStarts& unplaced)
        = 0;
};

// Everything the editor's rules need from outside.
struct Platform {
    PictureLoader& pictures;
    Dialogs& dialogs;
    FileSaver& files;
    // Nothing is played when there is none.
    Probe* probe = nullptr;
    // Nothing is checked when there is none.
    LevelCheck* check = nullptr;
};

} // namespace editor
