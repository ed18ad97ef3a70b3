/*
 * Turns picture names into cell kinds, and kinds into a board with its dots marked and counted.
 * What kindsAfterWin returns can serve as `before` for the next kindsAfterLoad.
 */
#include "checker/levelboard.h"

namespace checker {

Kinds kindsAfterLoad(const Names& names, const Kinds& before)
{
    Kinds kinds = before;
    for (int i = 0; i < board::kCells; ++i) {
        // The match is exact: "Wand.bmp" would leave the cell its earlier kind.
        if (names[i] == "boden.bmp")
            kinds[i] = "W";
        else if (names[i] == "wand.bmp")
            kinds[i] = "H";
        else if (names[i] == "punkt.bmp")
            kinds[i] = "P";
    }
    return kinds;
}

Kinds kindsAfterWin(Kinds kinds)
{
    for (std::string& kind : kinds)
        if (kind == "P")
            kind = "W";
    return kinds;
}

Board Board::fromKinds(const Kinds& kinds, int player, int enemy)
{
    Board board { Maze::fromKinds(kinds), {}, 0, player, enemy };
    for (int i = 0; i < board::kCells; ++i) {
        board.dots[i] = kinds[i] == "P";
        // A bool adds 0 or 1, so the count agrees with the marks in `dots`.
        board.dotCount += board.dots[i];
    }
    return board;
}

} // namespace checker
