#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/rules/levelload.h"
#include "common/rules/maze.h"

namespace checker {

// The board as a level author reads it: ten lines of twelve characters,
// and what each character used stands for.
struct BoardPicture {
    struct Symbol {
        char symbol;
        std::string meaning;
    };
    std::array<std::string, board::kRows> lines;
    std::vector<Symbol> legend;
};

// The fewest catches that make a cell's heat 1, 2 or 3, where `most` is the
// count on the cell where the enemy caught the player most: a tenth, a third
// and two thirds of that, and at least one.
int fewestCatchesFor(int heat, int most);
// How hot each cell is, from how often the enemy caught the player there:
// the highest heat whose fewest catches it has, 0 below a tenth.
std::array<int, board::kCells> heatLevels(const std::array<int, board::kCells>& catches);
// What a heat of 1 to 3 says, in the words of the legend: "dort oft gefangen".
std::string heatMeaning(int heat);

// Walls, dots and floor as the level drawings have them, both starts, each
// dot the player cannot reach, and in three steps the cells where the enemy
// caught the player most (the starts and unreachable dots show above them).
BoardPicture drawBoard(const rules::Kinds& kinds, int player, int enemy, const std::vector<int>& unreachable,
    const std::array<int, board::kCells>& catches);

} // namespace checker
