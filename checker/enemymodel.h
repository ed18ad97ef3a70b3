#pragma once

#include <cstdint>

#include "checker/maze.h"

namespace checker {

// The enemy as a player who knows its rules sees it: where it stands and,
// while it wanders, how many of its three random steps it has taken.
struct EnemyState {
    std::int8_t walk = kPursuit; // kPursuit, or the random steps taken so far (0 to 2)
    short cell = 0;

    static constexpr std::int8_t kPursuit = -1;
    bool operator==(const EnemyState&) const = default;
};

// Moves the enemy one cell the given way; false when a wall is in the way.
inline bool enemyStep(const Maze& maze, EnemyState& enemy, Way way)
{
    const short next = maze.enemyStep[enemy.cell][way];
    if (next == kNowhere)
        return false;
    enemy.cell = next;
    return true;
}

// One pursuit tick towards the player's cell: left, right, up, down, each
// from where the one before left it; the last test that applied decides
// whether the enemy was blocked and starts to wander.
inline EnemyState pursuitTick(const Maze& maze, int player, EnemyState enemy)
{
    bool blocked = false;
    if (column(player) < column(enemy.cell))
        blocked = !enemyStep(maze, enemy, kLeft);
    if (column(player) > column(enemy.cell))
        blocked = !enemyStep(maze, enemy, kRight);
    if (row(player) < row(enemy.cell))
        blocked = !enemyStep(maze, enemy, kUp);
    if (row(player) > row(enemy.cell))
        blocked = !enemyStep(maze, enemy, kDown);
    enemy.walk = blocked ? 0 : EnemyState::kPursuit;
    return enemy;
}

// One random step the given way; the third hands back to pursuit.
inline EnemyState randomTick(const Maze& maze, EnemyState enemy, Way way)
{
    enemyStep(maze, enemy, way);
    enemy.walk = enemy.walk >= 2 ? EnemyState::kPursuit : static_cast<std::int8_t>(enemy.walk + 1);
    return enemy;
}

} // namespace checker
