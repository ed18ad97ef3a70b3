#include "checker/bots.h"
#include "checker/shortestways.h"

namespace checker {

int GreedyBot::chooseWay(const Situation& now)
{
    const ShortestWays ways(now.maze, now.player, ties_);
    const int dot = nearestDot(ways, now.dots, ties_);
    return dot == kNowhere ? kNowhere : ways.firstWay(dot);
}

} // namespace checker
