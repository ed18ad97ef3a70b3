/*
 * Breadth-first searches over the maze's step tables count the player's steps, and ways are
 * rebuilt from those counts instead of being stored. One search fills a row of distances from a
 * start; ShortestWays either searches its own row or points at one in a Distances table, which
 * must then outlive it. It next settles how to step off the start. A way is found by walking back
 * from its target, one step nearer each time, with the tie break choosing among equals.
 * stepsToDots searches the other way, from many dots at once.
 */
#include "checker/shortestways.h"

#include <algorithm>

namespace checker {

namespace {

// One shared row of -1. It is static, so from() can return a reference to it for a cell off the
// board.
const Distances::Row& nowhere()
{
    static const Distances::Row row = [] {
        Distances::Row none;
        none.fill(-1);
        return none;
    }();
    return row;
}

} // namespace

Distances::Distances(const rules::Maze& maze)
{
    for (int cell = 0; cell < board::kCells; ++cell)
        rows_[static_cast<std::size_t>(cell)] = search(maze, cell);
}

const Distances::Row& Distances::from(int cell) const
{
    return board::onBoard(cell) ? rows_[static_cast<std::size_t>(cell)] : nowhere();
}

Distances::Row Distances::search(const rules::Maze& maze, int from)
{
    // A copy of the empty row: -1 means unreachable in the result and not yet visited during the
    // search.
    Distances::Row distance = nowhere();
    if (!board::onBoard(from))
        return distance;
    // A cell gets its distance as it is queued and is then skipped, so it enters once and kCells
    // places are enough.
    std::array<int, board::kCells> reached;
    int reachedCount = 0;
    distance[from] = 0;
    reached[reachedCount++] = from;
    for (int next = 0; next < reachedCount; ++next) {
        const int cell = reached[next];
        for (const short to : maze.playerStep[cell]) {
            if (to == rules::kNowhere || distance[to] >= 0)
                continue;
            // The longest possible way on 120 cells is 119 steps, which fits an int8_t.
            distance[to] = static_cast<std::int8_t>(distance[cell] + 1);
            reached[reachedCount++] = to;
        }
    }
    return distance;
}

ShortestWays::ShortestWays(const rules::Maze& maze, int from, const TieBreak& ties)
    : maze_(maze)
    , ties_(ties)
    , from_(from)
    , searched_(Distances::search(maze, from))
    , distance_(&searched_)
{
    // Needs distance_ and the other members set, so it runs in the body.
    findStepOff();
}

ShortestWays::ShortestWays(const rules::Maze& maze, const Distances& distances, int from, const TieBreak& ties)
    : maze_(maze)
    , ties_(ties)
    , from_(from)
    , distance_(&distances.from(from))
{
    // searched_ stays unfilled with this constructor; reads go through distance_.
    findStepOff();
}

void ShortestWays::findStepOff()
{
    wayBefore_.fill(kNotAsked);
    if (!board::onBoard(from_))
        return;
    for (int way = 0; way < rules::kWays; ++way) {
        const int off = maze_.playerStep[from_][way];
        // Back onto the start is the opposite way; the start may be a cell
        // the player can leave but not enter (a start on a wall).
        if (off != rules::kNowhere && maze_.playerStep[off][rules::opposite(static_cast<rules::Way>(way))] == from_
            && (stepOff_ == rules::kNowhere || ties_.prefers(off, maze_.playerStep[from_][stepOff_])))
            stepOff_ = way;
    }
}

std::vector<int> ShortestWays::nearestDots(const std::array<bool, board::kCells>& dots) const
{
    // One number a dot that sorts by distance, then rank, and keeps the cell.
    std::vector<int> keys;
    // With 120 cells, distance 3, rank 7 and cell 50 give (3 * 120 + 7) * 120 + 50 = 44090, and
    // 44090 % 120 is cell 50 again. Rank and cell must stay below kCells, or they would spill into
    // the part above them.
    for (int cell = 0; cell < board::kCells; ++cell)
        if (dots[cell] && reaches(cell))
            keys.push_back((distance(cell) * board::kCells + ties_.rank(cell)) * board::kCells + cell);
    std::sort(keys.begin(), keys.end());
    for (int& key : keys)
        key %= board::kCells;
    return keys;
}

// Finds the best ranked cell exactly one step nearer the start. before() keeps the way and derives
// the cell from it again.
ShortestWays::Step ShortestWays::searchBefore(int cell) const
{
    Step best { rules::kNowhere, rules::kNowhere };
    const int steps = (*distance_)[cell];
    // The start has no cell before it, which is what ends the walks in path() and firstWay().
    if (cell == from_ || steps <= 0)
        return best;
    for (int way = 0; way < rules::kWays; ++way) {
        const int from = maze_.playerFrom[cell][way];
        // playerFrom is indexed by the side the earlier cell lies on, so the step from there goes
        // the opposite way.
        if (from != rules::kNowhere && (*distance_)[from] == steps - 1
            && (best.cell == rules::kNowhere || ties_.prefers(from, best.cell)))
            best = { from, rules::opposite(static_cast<rules::Way>(way)) };
    }
    return best;
}

std::vector<rules::Way> ShortestWays::path(int cell) const
{
    std::vector<rules::Way> ways;
    if (!reaches(cell))
        return ways;
    // The start is reached by stepping off and back, two ways in all; reaches() has already made
    // sure stepOff_ is set.
    if (cell == from_)
        return { static_cast<rules::Way>(stepOff_), rules::opposite(static_cast<rules::Way>(stepOff_)) };
    // The walk runs from the target to the start, so the ways come out last first and are reversed
    // below.
    for (Step step = before(cell); step.cell != rules::kNowhere; step = before(step.cell))
        ways.push_back(static_cast<rules::Way>(step.way));
    std::reverse(ways.begin(), ways.end());
    return ways;
}

int ShortestWays::firstWay(int cell) const
{
    if (cell == from_)
        return stepOff_;
    int way = rules::kNowhere;
    // Each turn overwrites the way, so the one left at the end is the step off the start. For an
    // unreachable cell the loop never runs.
    for (Step step = before(cell); step.cell != rules::kNowhere; step = before(step.cell))
        way = step.way;
    return way;
}

std::array<int, board::kCells> stepsToDots(const rules::Maze& maze, const std::array<bool, board::kCells>& dots)
{
    std::array<int, board::kCells> steps;
    steps.fill(-1);
    std::array<int, board::kCells> queue;
    int queued = 0;
    // All dots enter the queue at distance 0, so the first search to touch a cell comes from its
    // nearest dot.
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

// Gives the cell nearestDots() would list first under the same tie break, without building or
// sorting a list.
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
