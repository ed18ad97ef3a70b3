#pragma once

#include <cstdint>

#include "common/rules/maze.h"

namespace rules {

// The player's step from its cell: the cell it ends on, or kNowhere when the
// edge, a wall or a cell of any kind but dot and floor stops it.
inline int playerStep(const Maze& maze, int cell, int way) { return maze.playerStep[cell][way]; }

// The enemy: where it stands and, while it wanders, how many of its three
// random steps it has taken.
struct Enemy {
    std::int8_t walk = kPursuit; // kPursuit, or the random steps taken so far (0 to 2)
    short cell = 0;

    static constexpr std::int8_t kPursuit = -1;
    bool hunts() const { return walk == kPursuit; }
    bool operator==(const Enemy&) const = default;
};

// A random walk is three steps; the one taken at this count is its last
// and hands back to pursuit.
inline constexpr int kWalkSteps = 3;
constexpr bool endsWalk(int stepsTaken) { return stepsTaken == kWalkSteps - 1; }

// The enemy's step one way: the cell it ends on, its own where the edge or
// a wall stops it.
inline int enemyStep(const Maze& maze, int cell, int way)
{
    const int next = maze.enemyStep[cell][way];
    return next == kNowhere ? cell : next;
}

// One pursuit tick towards the player's cell: left, right, up, down, each
// from where the one before left it, so a tick moves at most one cell each
// way. The last test that applied decides: a wall in its way starts the
// random walk.
inline Enemy pursuitTick(const Maze& maze, int player, Enemy enemy)
{
    bool blocked = false;
    const auto chase = [&](Way way) {
        const int next = maze.enemyStep[enemy.cell][way];
        blocked = next == kNowhere;
        if (!blocked)
            enemy.cell = static_cast<short>(next);
    };
    if (column(player) < column(enemy.cell))
        chase(kLeft);
    if (column(player) > column(enemy.cell))
        chase(kRight);
    if (row(player) < row(enemy.cell))
        chase(kUp);
    if (row(player) > row(enemy.cell))
        chase(kDown);
    enemy.walk = blocked ? 0 : Enemy::kPursuit;
    return enemy;
}

// The way a random step goes for a draw from 0 up to 1: a quarter each;
// kNowhere for a draw outside, which moves nothing.
inline int randomWay(double draw)
{
    const int way = static_cast<int>(draw * static_cast<int>(kWays));
    return draw >= 0 && way < kWays ? way : kNowhere;
}

// One random step the given way (kNowhere: none); the third hands back to pursuit.
inline Enemy randomTick(const Maze& maze, Enemy enemy, int way)
{
    if (way != kNowhere)
        enemy.cell = static_cast<short>(enemyStep(maze, enemy.cell, way));
    enemy.walk = endsWalk(enemy.walk) ? Enemy::kPursuit : static_cast<std::int8_t>(enemy.walk + 1);
    return enemy;
}

// The collision test: both on one cell of the board. A figure off the board meets no one.
constexpr bool meet(int player, int enemy) { return player == enemy && board::onBoard(player); }

} // namespace rules
