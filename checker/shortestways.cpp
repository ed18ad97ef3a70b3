#include "checker/shortestways.h"

#include <algorithm>

namespace checker {

ShortestWays::ShortestWays(const rules::Maze& maze, int from, const TieBreak& ties)
    : maze_(maze)
    , ties_(ties)
    , from_(from)
{
    distance_.fill(-1);
    if (!board::onBoard(from))
        return;
    distance_[from] = 0;
    reached_[reachedCount_++] = from;
    for (int next = 0; next < reachedCount_; ++next) {
        const int cell = reached_[next];
        for (int way = 0; way < rules::kWays; ++way) {
            const int to = maze.playerStep[cell][way];
            if (to == rules::kNowhere)
                continue;
            // Of the cells one step nearer, the way comes from the best ranked.
            if (distance_[to] < 0) {
                distance_[to] = distance_[cell] + 1;
                reached_[reachedCount_++] = to;
            } else if (distance_[to] != distance_[cell] + 1 || !ties.prefers(cell, before_[to])) {
                continue;
            }
            before_[to] = static_cast<short>(cell);
            wayFromBefore_[to] = static_cast<std::int8_t>(way);
        }
    }
    for (int way = 0; way < rules::kWays; ++way) {
        const int off = maze.playerStep[from][way];
        // Back onto the start is the opposite way; the start may be a cell
        // the player can leave but not enter (a start on a wall).
        if (off != rules::kNowhere && maze.playerStep[off][rules::opposite(static_cast<rules::Way>(way))] == from
            && (stepOff_ == rules::kNowhere || ties.prefers(off, maze.playerStep[from][stepOff_])))
            stepOff_ = way;
    }
}

std::vector<int> ShortestWays::nearestDots(const std::array<bool, board::kCells>& dots) const
{
    // One number a dot that sorts by distance, then rank, and keeps the cell.
    std::vector<int> keys;
    keys.reserve(static_cast<std::size_t>(reachedCount_));
    for (int i = 0; i < reachedCount_; ++i) {
        const int cell = reached_[i];
        if (dots[cell] && reaches(cell))
            keys.push_back((distance(cell) * board::kCells + ties_.rank(cell)) * board::kCells + cell);
    }
    std::sort(keys.begin(), keys.end());
    for (int& key : keys)
        key %= board::kCells;
    return keys;
}

std::vector<rules::Way> ShortestWays::path(int cell) const
{
    std::vector<rules::Way> ways;
    if (!reaches(cell))
        return ways;
    if (cell == from_)
        return { static_cast<rules::Way>(stepOff_), rules::opposite(static_cast<rules::Way>(stepOff_)) };
    for (int at = cell; at != from_; at = before_[at])
        ways.push_back(static_cast<rules::Way>(wayFromBefore_[at]));
    std::reverse(ways.begin(), ways.end());
    return ways;
}

int ShortestWays::firstWay(int cell) const
{
    if (cell == from_)
        return stepOff_;
    if (!reaches(cell))
        return rules::kNowhere;
    int at = cell;
    while (before_[at] != from_)
        at = before_[at];
    return wayFromBefore_[at];
}

std::array<int, board::kCells> stepsToDots(const rules::Maze& maze, const std::array<bool, board::kCells>& dots)
{
    std::array<int, board::kCells> steps;
    steps.fill(-1);
    std::array<int, board::kCells> queue;
    int queued = 0;
    for (int cell = 0; cell < board::kCells; ++cell)
        if (dots[cell]) {
            steps[cell] = 0;
            queue[queued++] = cell;
        }
    // Backwards along the player's steps: from each cell to those that step onto it.
    for (int next = 0; next < queued; ++next) {
        const int cell = queue[next];
        for (const short before : maze.playerFrom[cell])
            if (before != rules::kNowhere && steps[before] < 0) {
                steps[before] = steps[cell] + 1;
                queue[queued++] = before;
            }
    }
    return steps;
}

int nearestDot(const ShortestWays& ways, const std::array<bool, board::kCells>& dots, const TieBreak& ties)
{
    int best = rules::kNowhere;
    for (int cell = 0; cell < board::kCells; ++cell) {
        if (!dots[cell] || !ways.reaches(cell))
            continue;
        if (best == rules::kNowhere || ways.distance(cell) < ways.distance(best)
            || (ways.distance(cell) == ways.distance(best) && ties.prefers(cell, best)))
            best = cell;
    }
    return best;
}

} // namespace checker
