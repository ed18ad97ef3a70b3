#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checker/boardpicture.h"
#include "checker/levelbytes.h"
#include "checker/levelscan.h"
#include "checker/playtest.h"
#include "common/datafolder.h"
#include "common/rules/levelload.h"
#include "common/rules/maze.h"
#include "common/rules/startfaults.h"

namespace checker {

// How the levels are played; a level is not played at all with 0 games.
using CheckOptions = PlayOptions;

// Everything knabbelcheck says about one level, section by section, as data.
struct LevelReport {
    // The file as given, or whatever the caller calls the board.
    std::string name;
    // Where its pictures were looked up, first layer first.
    datafolder::DataFolder pictures;
    // The folder the level was checked as lying in, with the pictures beside
    // it, where it lies elsewhere; empty otherwise.
    std::filesystem::path placedIn;
    LevelBytes::Status status = LevelBytes::Status::Read;
    LevelScan scan;
    // The cell kinds as play begins on the level.
    rules::Kinds kinds;
    // Each picture the data folder cannot give, with its cells.
    std::vector<std::string> missingPictures;
    // Starts said once as not placed and checked no further.
    rules::UnplacedStarts unplaced;
    std::vector<std::string> startFaults;
    // The start cells that are wrong: off the board ones are no cell.
    std::vector<int> faultyStarts;
    int dots = 0;
    std::vector<int> unreachableDots;
    std::optional<PlayTest> play;
    // How often the enemy caught either bot on each cell.
    std::array<int, board::kCells> catches {};
    // The likeliest cause of the bot's lost games, where it may win fewer
    // than half of them; empty otherwise.
    std::string lossReason;
    BoardPicture board;
    // Each fault once, briefly: the sections hold the cells.
    std::vector<std::string> faults;

    bool readable() const { return status == LevelBytes::Status::Read && scan.unreadable.empty(); }
};

// A board held in memory, as the bytes the editor would save, with the data
// folder its pictures come from; no file is read but the pictures, none is
// written. `before` holds the kinds the level before left (none for a first
// level): a cell whose picture is none of wall, dot and floor keeps its kind.
// `unplaced` are the starts the editor's board has not placed; a level with
// one is not played.
LevelReport checkLevel(std::string_view name, std::string_view bytes, const datafolder::DataFolder& pictures,
    const CheckOptions& options, const rules::Kinds& before = {}, const rules::UnplacedStarts& unplaced = {});
// A level file.
LevelReport checkLevelFile(const std::filesystem::path& file, const datafolder::DataFolder& pictures,
    const CheckOptions& options, const rules::Kinds& before = {});

// What the level leaves to the next in the game's chain once it is won.
rules::Kinds kindsLeftBy(const LevelReport& report, const rules::Kinds& before);

// 0 when every level is winnable and sound, 1 when one has a fault, 2 when a
// file does not read as a level.
int exitStatus(const std::vector<LevelReport>& reports);

// The place of a file in the game's chain: 1 for "Level1.lvl", n for
// "level<n>.lvl" from 2 on; nullopt for any other name.
std::optional<int> chainNumber(const std::filesystem::path& file);

// Faults of a chain of levels in play order: each level's own faults, a
// level the bot wins in fewer than half its games beyond the noise, a level
// harder than the next beyond the noise, a number missing between two levels
// (where the game ends), and kinds a level takes from one before it that the
// game never gets past.
std::vector<std::string> chainFaults(const std::vector<LevelReport>& reports);

} // namespace checker
