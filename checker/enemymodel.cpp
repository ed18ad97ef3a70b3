/*
 * Advances a copy of the enemy's state by one tick, either towards the player or in a given way,
 * and leaves the caller to store the result.
 */
#include "enemymodel.h"

namespace checker {
namespace {

// Moves the enemy one cell the given way; false when a wall is in the way.
bool tryStep(const Maze& maze, EnemyState& enemy, Way way)
{
    const short next = maze.enemyStep[enemy.cell][way];
    if (next == kNowhere)
        return false;
    enemy.cell = next;
    return true;
}

} // namespace

EnemyState pursuitTick(const Maze& maze, int player, EnemyState enemy)
{
    bool blocked = false;
    if (column(player) < column(enemy.cell))
        blocked = !tryStep(maze, enemy, kLeft);
    if (column(player) > column(enemy.cell))
        blocked = !tryStep(maze, enemy, kRight);
    // Tested after the sideways step, so one tick can move the enemy diagonally; a vertical
    // attempt also overwrites blocked.
    if (row(player) < row(enemy.cell))
        blocked = !tryStep(maze, enemy, kUp);
    if (row(player) > row(enemy.cell))
        blocked = !tryStep(maze, enemy, kDown);
    enemy.walk = blocked ? 0 : EnemyState::kPursuit;
    return enemy;
}

EnemyState randomTick(const Maze& maze, EnemyState enemy, Way way)
{
    tryStep(maze, enemy, way);
    // A step into a wall counts as well: walk goes 0, 1, 2 and then back to pursuit.
    enemy.walk = enemy.walk >= 2 ? EnemyState::kPursuit : static_cast<std::int8_t>(enemy.walk + 1);
    return enemy;
}

} // namespace checker
