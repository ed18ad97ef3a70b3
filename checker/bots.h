#pragma once

#include <array>
#include <string_view>

#include "enemymodel.h"

namespace checker {

// What a player sees between two ticks.
struct Situation {
    const Maze& maze;
    int player;
    int heading; // the way the player goes on in, or kNowhere before the first key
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
// Before every step it looks at the dots nearest first (by the player's own
// shortest ways) and follows the first way it finds safe: walking it tick by
// tick, the enemy is moved by its pursuit rule towards where the player will
// then be, and while the enemy wanders every one of its four random steps is
// followed, so a way is safe only if no outcome of the dice catches the player
// on it, and if at its end some further moves still escape every outcome for
// a few ticks. When no dot can be reached safely it takes the move that stays
// uncaught for the most ticks ahead (waiting against a wall counts as a
// move), preferring to keep its distance and then to near a dot.
class PlannerBot : public Bot {
public:
    int chooseWay(const Situation& now) override;
};

enum class BotKind { Planner, Greedy };
inline constexpr std::array<BotKind, 2> kBotKinds { BotKind::Planner, BotKind::Greedy };
std::string_view botName(BotKind kind);

} // namespace checker
