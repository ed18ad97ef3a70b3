#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/rules/maze.h"

namespace game {

// One row of the direction table: the arrow, the player's `Richtung` and
// picture for it, and the way the rules move a figure.
struct Direction {
    std::int16_t keyCode; // Windows virtual-key code of the arrow
    std::string_view word;
    std::string_view picture;
    rules::Way way;
};

// In the order the key handler and the tick test them, one row for each way.
inline constexpr std::array<Direction, rules::kWays> kDirections { {
    { 37, "Links", "links.ICO", rules::kLeft },
    { 39, "Rechts", "rechts.ICO", rules::kRight },
    { 38, "Hoch", "hoch.ICO", rules::kUp },
    { 40, "Runter", "runter.ICO", rules::kDown },
} };

static_assert(kDirections[rules::kLeft].way == rules::kLeft && kDirections[rules::kRight].way == rules::kRight
    && kDirections[rules::kUp].way == rules::kUp && kDirections[rules::kDown].way == rules::kDown);

} // namespace game
