#pragma once

#include <string_view>

// The tiles whose names mean something to the game: floor, wall and a dot to eat.
namespace editor {

inline constexpr std::string_view kFloorTile = "boden.bmp";
inline constexpr std::string_view kWallTile = "wand.bmp";
inline constexpr std::string_view kDotTile = "punkt.bmp";

} // namespace editor
