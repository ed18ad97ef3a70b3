#include "bots.h"
#include "shortestways.h"

namespace checker {

int GreedyBot::chooseWay(const Situation& now)
{
    const ShortestWays ways(now.maze, now.player);
    for (const int cell : ways.order())
        if (now.dots[cell])
            return ways.firstWay(cell);
    return kNowhere;
}

} // namespace checker
