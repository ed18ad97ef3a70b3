#pragma once

#include <array>

#include "common/rules/kinds.h"

namespace rules {

// The four ways a figure can go, in the order the game tests them.
enum Way { kLeft, kRight, kUp, kDown, kWays };

inline constexpr int kNowhere = -1;

constexpr Way opposite(Way way) { return static_cast<Way>(way ^ 1); }

constexpr int column(int cell) { return cell % board::kColumns; }
constexpr int row(int cell) { return cell / board::kColumns; }

// The cell one step away on the board, or kNowhere past its edge: no step
// wraps from one row into the next.
constexpr int neighbour(int cell, Way way)
{
    switch (way) {
    case kLeft:
        return column(cell) > 0 ? cell - 1 : kNowhere;
    case kRight:
        return column(cell) < board::kColumns - 1 ? cell + 1 : kNowhere;
    case kUp:
        return row(cell) > 0 ? cell - board::kColumns : kNowhere;
    case kDown:
        return row(cell) < board::kRows - 1 ? cell + board::kColumns : kNowhere;
    default:
        return kNowhere;
    }
}

// neighbour() of every cell each way, worked out once.
inline constexpr std::array<std::array<short, kWays>, board::kCells> kNeighbours = [] {
    std::array<std::array<short, kWays>, board::kCells> cells {};
    for (int cell = 0; cell < board::kCells; ++cell)
        for (int way = 0; way < kWays; ++way)
            cells[cell][way] = static_cast<short>(neighbour(cell, static_cast<Way>(way)));
    return cells;
}();

// Which cell each figure reaches from each cell, one step each way: the
// board's edge stops both figures, and each enters only the kinds it may.
// An eaten dot becomes floor, which the player enters as well, so the maze
// of a level stays as its load made it while the level is played.
struct Maze {
    std::array<std::array<short, kWays>, board::kCells> playerStep {};
    std::array<std::array<short, kWays>, board::kCells> enemyStep {};
    // The cell one step away that the player steps onto this cell from, or
    // kNowhere: the player's steps backwards.
    std::array<std::array<short, kWays>, board::kCells> playerFrom {};

    static Maze of(const Kinds& kinds);
    // The maze of a board whose cells have no kind yet, worked out once.
    static const Maze& ofNoKinds();
};

// A level as play begins on it: its maze, its dots and both starts.
struct Board {
    Maze maze;
    std::array<bool, board::kCells> dots {};
    int dotCount = 0;
    int player = 0;
    int enemy = 0;

    static Board of(const Kinds& kinds, int player, int enemy);
};

} // namespace rules
