#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/board.h"

namespace game {

enum class Axis { Left, Top };

// One row of the movement table, used by the player's and the enemy's steps.
struct Direction {
    std::int16_t keyCode; // Windows virtual-key code of the arrow
    std::string_view word; // the player's `Richtung`
    std::string_view picture; // the player's picture for this direction
    Axis axis;
    int edge; // the coordinate at which the board ends this way
    int delta; // twips per step along the axis
    int indexOffset; // cell index of the neighbour this way
};

// In the order the key handler and the tick test them.
inline constexpr std::array<Direction, 4> kDirections { {
    { 37, "Links", "links.ICO", Axis::Left, board::kLeftEdge, -board::kStep, -1 },
    { 39, "Rechts", "rechts.ICO", Axis::Left, board::kRightEdge, board::kStep, 1 },
    { 38, "Hoch", "hoch.ICO", Axis::Top, board::kTopEdge, -board::kStep, -board::kColumns },
    { 40, "Runter", "runter.ICO", Axis::Top, board::kBottomEdge, board::kStep, board::kColumns },
} };

inline constexpr const Direction& kLinks = kDirections[0];
inline constexpr const Direction& kRechts = kDirections[1];
inline constexpr const Direction& kHoch = kDirections[2];
inline constexpr const Direction& kRunter = kDirections[3];

} // namespace game
