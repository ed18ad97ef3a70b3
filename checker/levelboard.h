#pragma once

#include <array>
#include <string>

#include "checker/maze.h"

namespace checker {

// A cell kind as the game keeps it: "H" wall, "P" dot, "W" floor, or empty.
using Kinds = std::array<std::string, board::kCells>;
using Names = std::array<std::string, board::kCells>;

// The kinds a level load gives the cells: the wall, dot and floor pictures
// set theirs, any other name leaves the cell the kind it had before (none on
// the first level of a game).
Kinds kindsAfterLoad(const Names& names, const Kinds& before = {});
// What a won level leaves for the next: every dot eaten, so floor.
Kinds kindsAfterWin(Kinds kinds);

// A level as play begins on it.
struct Board {
    Maze maze;
    std::array<bool, board::kCells> dots {};
    int dotCount = 0;
    int player = 0;
    int enemy = 0;

    static Board fromKinds(const Kinds& kinds, int player, int enemy);
};

} // namespace checker
