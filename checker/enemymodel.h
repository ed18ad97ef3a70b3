#pragma once

#include <cstdint>

#include "maze.h"

namespace checker {

// The enemy as a player who knows its rules sees it: where it stands and,
// while it wanders, how many of its three random steps it has taken.
struct EnemyState {
    std::int8_t walk = kPursuit; // kPursuit, or the random steps taken so far (0 to 2)
    short cell = 0;

    static constexpr std::int8_t kPursuit = -1;
    bool operator==(const EnemyState&) const = default;
};

// One pursuit tick towards the player's cell: left, right, up, down, each
// from where the one before left it; the last test that applied decides
// whether the enemy was blocked and starts to wander.
EnemyState pursuitTick(const Maze& maze, int player, EnemyState enemy);

// One random step the given way; the third hands back to pursuit.
EnemyState randomTick(const Maze& maze, EnemyState enemy, Way way);

} // namespace checker
