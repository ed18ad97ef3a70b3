#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "checker/tiebreak.h"
#include "common/rules/maze.h"

namespace checker {

// The player's steps from every cell onto every other, searched once for a
// board: the bots ask them at every tick of every game, and they ask only
// the maze. -1 where the player cannot get there, 0 onto its own cell.
class Distances {
public:
    using Row = std::array<std::int8_t, board::kCells>;

    explicit Distances(const rules::Maze& maze);
    // A cell off the board reaches nothing.
    const Row& from(int cell) const;
    // One row, searched on its own.
    static Row search(const rules::Maze& maze, int from);

private:
    std::array<Row, board::kCells> rows_;
};

// The player's shortest ways from its cell onto every cell it can step onto.
// Its own cell it steps onto again by stepping off and back: a player who
// starts on a dot eats it that way. Of several equally short ways the tie
// break picks one: each cell's way comes from its best ranked neighbour one
// step nearer, so the ways onto all cells form one tree and two ways that
// meet go on alike.
class ShortestWays {
public:
    // Searches the maze.
    ShortestWays(const rules::Maze& maze, int from, const TieBreak& ties);
    // Takes the distances already searched for the maze.
    ShortestWays(const rules::Maze& maze, const Distances& distances, int from, const TieBreak& ties);

    bool reaches(int cell) const { return distance(cell) >= 0; }
    // Steps onto the cell; -1 where it cannot be reached.
    int distance(int cell) const
    {
        if (cell == from_)
            return stepOff_ == rules::kNowhere ? -1 : 2;
        return (*distance_)[cell];
    }
    // The dots the player can reach, nearest first, equally near ones in the
    // tie break's order.
    std::vector<int> nearestDots(const std::array<bool, board::kCells>& dots) const;
    // The ways to take, one a tick, onto the cell.
    std::vector<rules::Way> path(int cell) const;
    // The first of them; rules::kNowhere where the cell cannot be reached.
    int firstWay(int cell) const;
    // The cell the way onto `cell` comes from, one step nearer the start, and
    // the way it steps from there; rules::kNowhere for the start itself and
    // for a cell it cannot reach.
    struct Step {
        int cell;
        int way;
    };
    Step before(int cell) const
    {
        if (wayBefore_[cell] == kNotAsked)
            wayBefore_[cell] = static_cast<std::int8_t>(searchBefore(cell).way);
        const int way = wayBefore_[cell];
        return way == rules::kNowhere
            ? Step { rules::kNowhere, rules::kNowhere }
            : Step { rules::neighbour(cell, rules::opposite(static_cast<rules::Way>(way))), way };
    }
    int from() const { return from_; }

private:
    void findStepOff();
    Step searchBefore(int cell) const;

    const rules::Maze& maze_;
    const TieBreak& ties_;
    int from_;
    // The way off the start for the way back onto it; rules::kNowhere when the
    // player is shut in.
    int stepOff_ = rules::kNowhere;
    Distances::Row searched_;
    const Distances::Row* distance_;
    // before() of each cell once it was asked for: the bots walk the same
    // ways back again and again within a tick.
    static constexpr std::int8_t kNotAsked = -2;
    mutable std::array<std::int8_t, board::kCells> wayBefore_;
};

// For every cell, the steps from it onto the nearest dot; -1 where no dot
// can be reached. A dot itself is 0 steps away.
std::array<int, board::kCells> stepsToDots(const rules::Maze& maze, const std::array<bool, board::kCells>& dots);

// The nearest dot on the player's ways, the tie break's choice among equally
// near ones; rules::kNowhere when no dot can be reached.
int nearestDot(const ShortestWays& ways, const std::array<bool, board::kCells>& dots, const TieBreak& ties);

} // namespace checker
