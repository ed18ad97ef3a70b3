#include "checker/bots.h"
#include "checker/shortestways.h"

namespace checker {

int GreedyBot::chooseWay(const Situation& now)
{
    // The ways from a cell hold for the whole game: they ask only the maze.
    if (!ways_ || &ways_->maze() != &now.maze)
        ways_ = std::make_unique<WaysFrom>(now.maze, ties_);
    const ShortestWays& ways = (*ways_)(now.player);
    const int dot = nearestDot(ways, now.dots, ties_);
    return dot == rules::kNowhere ? rules::kNowhere : ways.firstWay(dot);
}

} // namespace checker
