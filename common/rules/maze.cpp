#include "common/rules/maze.h"

namespace rules {

Maze Maze::of(const Kinds& kinds)
{
    std::array<bool, board::kCells> playerMay;
    std::array<bool, board::kCells> enemyMay;
    for (int cell = 0; cell < board::kCells; ++cell) {
        playerMay[cell] = playerMayEnter(kinds[cell]);
        enemyMay[cell] = enemyMayEnter(kinds[cell]);
    }
    Maze maze;
    for (int cell = 0; cell < board::kCells; ++cell) {
        for (int way = 0; way < kWays; ++way) {
            const int next = neighbour(cell, static_cast<Way>(way));
            const bool open = next != kNowhere;
            maze.playerStep[cell][way] = static_cast<short>(open && playerMay[next] ? next : kNowhere);
            maze.enemyStep[cell][way] = static_cast<short>(open && enemyMay[next] ? next : kNowhere);
            // The player steps onto this cell from that one the opposite way.
            maze.playerFrom[cell][way] = static_cast<short>(open && playerMay[cell] ? next : kNowhere);
        }
    }
    return maze;
}

Board Board::of(const Kinds& kinds, int player, int enemy)
{
    Board board { Maze::of(kinds), {}, 0, player, enemy };
    for (int i = 0; i < board::kCells; ++i) {
        board.dots[i] = kinds[i] == kDot;
        board.dotCount += board.dots[i];
    }
    return board;
}

} // namespace rules
