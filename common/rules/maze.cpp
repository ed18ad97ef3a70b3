/*
 * Turns kinds into step tables, so that a move becomes one lookup with edge and kind already
 * settled, and pairs them with dots and starts.
 */
#include "common/rules/maze.h"

namespace rules {

Maze Maze::of(const Kinds& kinds)
{
    // Filled for the whole board first, since a step right or down asks about a later cell.
    std::array<bool, board::kCells> playerMay;
    std::array<bool, board::kCells> enemyMay;
    for (int cell = 0; cell < board::kCells; ++cell) {
        playerMay[cell] = playerMayEnter(kinds[cell]);
        enemyMay[cell] = enemyMayEnter(kinds[cell]);
    }
    Maze maze;
    for (int cell = 0; cell < board::kCells; ++cell) {
        const std::array<short, kWays>& around = kNeighbours[cell];
        for (int way = 0; way < kWays; ++way) {
            const short next = around[way];
            // Tested before each lookup by next, as kNowhere is -1 and no valid index.
            const bool open = next != kNowhere;
            maze.playerStep[cell][way] = open && playerMay[next] ? next : short { kNowhere };
            maze.enemyStep[cell][way] = open && enemyMay[next] ? next : short { kNowhere };
            // The player steps onto this cell from that one the opposite way.
            maze.playerFrom[cell][way] = open && playerMay[cell] ? next : short { kNowhere };
        }
    }
    return maze;
}

const Maze& Maze::ofNoKinds()
{
    // Empty kinds stop the player everywhere, while the enemy is stopped by the edge alone.
    static const Maze maze = of({});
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
