/*
 * Works out the shortest ways afresh at each call and presses no key when nearestDot finds no dot.
 */
#include "checker/bots.h"
#include "checker/shortestways.h"

namespace checker {

int GreedyBot::chooseWay(const Situation& now)
{
    const ShortestWays ways(now.maze, distances_, now.player, ties_);
    const int dot = nearestDot(ways, now.dots, ties_);
    return dot == rules::kNowhere ? rules::kNowhere : ways.firstWay(dot);
}

} // namespace checker
