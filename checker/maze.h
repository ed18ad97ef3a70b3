#pragma once

#include <array>
#include <string>

#include "common/board.h"

namespace checker {

// The four ways a figure can go, in the order the game tests them.
enum Way { kLeft, kRight, kUp, kDown, kWays };

inline constexpr std::array<short, kWays> kKeyCodes { 37, 39, 38, 40 };
inline constexpr int kNowhere = -1;

constexpr Way opposite(Way way) { return static_cast<Way>(way ^ 1); }

// Which cell each figure reaches from each cell, one step each way, as the
// game's steps decide it: the board's edge stops both figures, a wall stops
// the enemy, and the player enters dots and floor only. Eating a dot turns it
// into floor, which the player enters as well, so the maze never changes
// while a level is played.
struct Maze {
    std::array<std::array<short, kWays>, board::kCells> playerStep {};
    std::array<std::array<short, kWays>, board::kCells> enemyStep {};
    // The cell one step away that the player steps onto this cell from, or
    // kNowhere: the player's steps backwards.
    std::array<std::array<short, kWays>, board::kCells> playerFrom {};

    static Maze fromKinds(const std::array<std::string, board::kCells>& kinds);
};

inline int column(int cell) { return cell % board::kColumns; }
inline int row(int cell) { return cell / board::kColumns; }

// The cell one step away on the board, or kNowhere past its edge.
inline int neighbour(int cell, Way way)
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

} // namespace checker
