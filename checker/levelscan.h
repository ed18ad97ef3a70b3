#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/rules/levelload.h"

namespace checker {

// What the game's reader makes of a level file's bytes, and what else is odd
// in them.
struct LevelScan {
    // Fields the reader delivered, of the 122 a level has.
    int fieldsRead = 0;
    // The tile name each cell gets as the game loads it.
    rules::TileNames names;
    std::optional<std::int16_t> player;
    std::optional<std::int16_t> enemy;
    // Why the bytes do not read as a level; empty when they do.
    std::vector<std::string> unreadable;
    // Lines whose ends or number differ from what the editor writes, and
    // the lines the editor would write back otherwise after a load and a
    // save (quotes it drops or adds, blanks around a start).
    std::vector<std::string> oddLines;
    std::vector<std::string> rewrites;
};

// `whole` is false when the bytes are only the first part of a longer file.
LevelScan scanLevel(std::string_view bytes, bool whole = true);

} // namespace checker
