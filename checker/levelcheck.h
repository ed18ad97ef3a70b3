#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "levelscan.h"
#include "playtest.h"

namespace checker {

struct CheckOptions {
    int games = 200;
    std::uint64_t seed = 1;
    // Where the tile pictures are looked up; empty for the level's own folder.
    std::filesystem::path dataFolder;
};

// Everything knabbelcheck says about one level file, section by section.
struct LevelReport {
    std::filesystem::path file;
    std::filesystem::path dataFolder;
    LevelScan scan;
    std::vector<std::string> missingPictures;
    std::vector<std::string> startFaults;
    int dots = 0;
    std::vector<int> unreachableDots;
    std::optional<PlayTest> play;
    // Each fault once, in the order of the sections.
    std::vector<std::string> faults;

    bool readable() const { return scan.unreadable.empty(); }
};

LevelReport checkLevel(const std::filesystem::path& file, const CheckOptions& options);

// 0 when every level is winnable and sound, 1 when one has a fault, 2 when a
// file does not read as a level.
int exitStatus(const std::vector<LevelReport>& reports);

// The place of a file in the game's chain: 1 for "Level1.lvl", n for
// "level<n>.lvl" from 2 on; nullopt for any other name.
std::optional<int> chainNumber(const std::filesystem::path& file);

// Faults of a chain of levels in play order: a level the bot wins in fewer
// than half its games, and a level harder than the next beyond the noise.
std::vector<std::string> chainFaults(const std::vector<LevelReport>& reports);

} // namespace checker
