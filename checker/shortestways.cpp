#include "shortestways.h"

#include <algorithm>

namespace checker {

ShortestWays::ShortestWays(const Maze& maze, int from)
{
    distance_.fill(-1);
    firstWay_.fill(kNowhere);
    lastWay_.fill(kNowhere);
    previous_.fill(kNowhere);
    order_.reserve(board::kCells);
    if (!board::onBoard(from))
        return;
    distance_[from] = 0;
    order_.push_back(from);
    for (std::size_t next = 0; next < order_.size(); ++next) {
        const int cell = order_[next];
        for (int way = 0; way < kWays; ++way) {
            const int to = maze.playerStep[cell][way];
            if (to == kNowhere || distance_[to] >= 0)
                continue;
            distance_[to] = distance_[cell] + 1;
            firstWay_[to] = cell == from ? way : firstWay_[cell];
            lastWay_[to] = way;
            previous_[to] = cell;
            order_.push_back(to);
        }
    }
}

std::vector<Way> ShortestWays::path(int cell) const
{
    std::vector<Way> ways;
    for (int at = cell; previous_[at] != kNowhere; at = previous_[at])
        ways.push_back(static_cast<Way>(lastWay_[at]));
    std::reverse(ways.begin(), ways.end());
    return ways;
}

} // namespace checker
