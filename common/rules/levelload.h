#pragma once

#include <cstdint>
#include <optional>

#include "common/levelreader.h"
#include "common/rules/kinds.h"

namespace rules {

using TileNames = std::array<std::string, board::kCells>;

// What a level load makes of a level file's fields.
struct LoadedLevel {
    // The name each cell shows: a field that could not be read repeats the
    // name read last, and before any was read the name is empty. A picture
    // that cannot be loaded leaves its cell the picture it had; its kind
    // comes from the name all the same.
    TileNames tiles;
    Kinds kinds;
    // The cells named as dots.
    int dots = 0;
    // nullopt where the read failed: the figure keeps the start it had.
    std::optional<std::int16_t> player;
    std::optional<std::int16_t> enemy;
};

// `before` are the kinds the board had: a cell whose tile has no meaning
// keeps its kind (none on the first level of a game).
LoadedLevel loadLevel(const levelfile::LevelFields& fields, const Kinds& before = {});
// The kinds of a board named cell by cell, over the kinds it had.
Kinds kindsAfterLoad(const TileNames& tiles, const Kinds& before = {});
// What a won level leaves for the next: every dot eaten, so floor.
Kinds kindsAfterWin(Kinds kinds);

} // namespace rules
