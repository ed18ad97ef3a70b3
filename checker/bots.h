#pragma once

#include <array>

#include "checker/shortestways.h"
#include "checker/tiebreak.h"
#include "common/rules/moves.h"

namespace checker {

// What a player sees between two ticks.
struct Situation {
    const rules::Maze& maze;
    int player;
    rules::Enemy enemy;
    const std::array<bool, board::kCells>& dots;
};

// Chooses the way the player should go from the next tick on; rules::kNowhere to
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
    // `distances` are those of the maze it plays on.
    GreedyBot(const TieBreak& ties, const Distances& distances)
        : ties_(ties)
        , distances_(distances)
    {
    }
    int chooseWay(const Situation& now) override;

private:
    const TieBreak& ties_;
    const Distances& distances_;
};

} // namespace checker
