#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/board.h"

// The game's rules, without any window: the game's Form1 forwards to them,
// the checker plays them, the editor's probe asks them.
namespace rules {

// A cell's kind as the game keeps it in Feld: one letter, or empty for a
// cell no level has given a kind yet.
using Kinds = std::array<std::string, board::kCells>;
inline constexpr std::string_view kWall = "H";
inline constexpr std::string_view kDot = "P";
inline constexpr std::string_view kFloor = "W";

// The three tiles whose names carry a meaning; every other name is a picture only.
inline constexpr std::string_view kWallTile = "wand.bmp";
inline constexpr std::string_view kDotTile = "punkt.bmp";
inline constexpr std::string_view kFloorTile = "boden.bmp";

// The kind a tile name gives its cell, compared exactly; nullopt for a name
// that leaves the cell the kind it had.
constexpr std::optional<std::string_view> kindOfTile(std::string_view tile)
{
    if (tile == kWallTile)
        return kWall;
    if (tile == kDotTile)
        return kDot;
    if (tile == kFloorTile)
        return kFloor;
    return std::nullopt;
}

// The player enters dots and floor only; the enemy every cell but a wall,
// one of no kind included.
inline bool playerMayEnter(std::string_view kind) { return kind == kDot || kind == kFloor; }
inline bool enemyMayEnter(std::string_view kind) { return kind != kWall; }

} // namespace rules
