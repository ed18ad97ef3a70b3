#pragma once

#include <memory>

#include "checker/bots.h"

namespace checker {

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
// the one farthest from the enemy, then the one nearest a dot. Whatever is
// still equal the tie break settles.
class PlannerBot : public Bot {
public:
    // `distances` are those of the maze it plays on.
    PlannerBot(const TieBreak& ties, const Distances& distances);
    ~PlannerBot() override;
    int chooseWay(const Situation& now) override;

private:
    class Search;
    const TieBreak& ties_;
    const Distances& distances_;
    std::unique_ptr<Search> search_;
};

} // namespace checker
