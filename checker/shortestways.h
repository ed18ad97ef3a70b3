#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "checker/tiebreak.h"
#include "common/rules/maze.h"

namespace checker {

// The player's shortest ways from its cell onto every cell it can step onto.
// Its own cell it steps onto again by stepping off and back: a player who
// starts on a dot eats it that way. Of several equally short ways the tie
// break picks one.
class ShortestWays {
public:
    ShortestWays(const rules::Maze& maze, int from, const TieBreak& ties);

    bool reaches(int cell) const { return distance(cell) >= 0; }
    // Steps onto the cell; -1 where it cannot be reached.
    int distance(int cell) const
    {
        if (cell == from_)
            return stepOff_ == rules::kNowhere ? -1 : 2;
        return distance_[cell];
    }
    // The dots the player can reach, nearest first, equally near ones in the
    // tie break's order.
    std::vector<int> nearestDots(const std::array<bool, board::kCells>& dots) const;
    // The ways to take, one a tick, onto the cell.
    std::vector<rules::Way> path(int cell) const;
    // The first of them; rules::kNowhere where the cell cannot be reached.
    int firstWay(int cell) const;
    // The cell the way onto `cell` comes from, one step nearer the start;
    // the start itself has none (rules::kNowhere). The ways onto all cells
    // thus form one tree: two ways that meet go on alike.
    int before(int cell) const { return cell == from_ ? rules::kNowhere : before_[cell]; }
    int from() const { return from_; }

private:
    const rules::Maze& maze_;
    const TieBreak& ties_;
    int from_;
    // The way off the start for the way back onto it; rules::kNowhere when the
    // player is shut in.
    int stepOff_ = rules::kNowhere;
    std::array<int, board::kCells> distance_;
    std::array<short, board::kCells> before_;
    std::array<std::int8_t, board::kCells> wayFromBefore_;
    // The cells reached, in the order the search reached them: nearest first.
    std::array<int, board::kCells> reached_;
    int reachedCount_ = 0;
};

// The shortest ways from each cell a game's player stands on, each searched
// once: they ask only the maze and the tie break, which a game keeps.
class WaysFrom {
public:
    WaysFrom(const rules::Maze& maze, const TieBreak& ties)
        : maze_(maze)
        , ties_(ties)
    {
    }
    const rules::Maze& maze() const { return maze_; }
    const ShortestWays& operator()(int cell)
    {
        std::unique_ptr<ShortestWays>& ways = board::onBoard(cell) ? from_[static_cast<std::size_t>(cell)] : offBoard_;
        if (!ways)
            ways = std::make_unique<ShortestWays>(maze_, cell, ties_);
        return *ways;
    }

private:
    const rules::Maze& maze_;
    const TieBreak& ties_;
    std::array<std::unique_ptr<ShortestWays>, board::kCells> from_;
    // A start off the board reaches nothing, from whichever cell.
    std::unique_ptr<ShortestWays> offBoard_;
};

// For every cell, the steps from it onto the nearest dot; -1 where no dot
// can be reached. A dot itself is 0 steps away.
std::array<int, board::kCells> stepsToDots(const rules::Maze& maze, const std::array<bool, board::kCells>& dots);

// The nearest dot on the player's ways, the tie break's choice among equally
// near ones; rules::kNowhere when no dot can be reached.
int nearestDot(const ShortestWays& ways, const std::array<bool, board::kCells>& dots, const TieBreak& ties);

} // namespace checker
