#pragma once

#include <array>

#include "enemymodel.h"

namespace checker {

// What a player sees between two ticks.
struct Situation {
    const Maze& maze;
    int player;
    EnemyState enemy;
    const std::array<bool, board::kCells>& dots;
};

// Chooses the way the player should go from the next tick on; kNowhere to
// press no key.
class Bot {
public:
    virtual ~Bot() = default;
    virtual int chooseWay(const Situation& now) = 0;
};

// The floor: always the first step of a shortest way to the nearest dot,
// blind to the enemy.
class GreedyBot : public Bot {
public:
    int chooseWay(const Situation& now) override;
};

// Plays as a careful player who knows how the enemy hunts, but not its dice.
//
// Before every step it looks at the dots nearest first (by its own shortest
// ways) and follows the first way it finds safe. A way is walked tick by
// tick, the player's step first and the enemy's after it: a hunting enemy is
// moved by its pursuit rule towards where the player then is; a wandering one
// branches into its four random steps, every outcome followed, until all hunt
// again or three ticks have passed, when only the outcome nearest the player
// is kept. A way is safe when no outcome catches the player on it and some
// moves from its end still escape for 24 ticks. With no safe dot it takes the
// move that stays uncaught longest (waiting against a wall is a move), then
// the one farthest from the enemy, then the one nearest a dot.
class PlannerBot : public Bot {
public:
    int chooseWay(const Situation& now) override;
};

} // namespace checker
