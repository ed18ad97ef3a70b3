#pragma once

#include <array>
#include <string>

#include "board.h"

namespace checker {

// The four ways a figure can go, in the order the game tests them.
enum Way { kLeft, kRight, kUp, kDown, kWays };

inline constexpr std::array<short, kWays> kKeyCodes { 37, 39, 38, 40 };
inline constexpr int kNowhere = -1;

// Which cell each figure reaches from each cell, one step each way, as the
// game's steps decide it: the board's edge stops both figures, a wall stops
// the enemy, and the player enters dots and floor only. Eating a dot turns it
// into floor, which the player enters as well, so the maze never changes
// while a level is played.
struct Maze {
    std::array<std::array<short, kWays>, board::kCells> playerStep {};
    std::array<std::array<short, kWays>, board::kCells> enemyStep {};

    static Maze fromKinds(const std::array<std::string, board::kCells>& kinds);
};

// The cell one step away on the board, or kNowhere past its edge.
int neighbour(int cell, Way way);

inline int column(int cell) { return cell % board::kColumns; }
inline int row(int cell) { return cell / board::kColumns; }

} // namespace checker
