#include "common/rules/maze.h"

namespace rules {

Maze Maze::of(const Kinds& kinds)
{
    Maze maze;
    for (int cell = 0; cell < board::kCells; ++cell) {
        for (int way = 0; way < kWays; ++way) {
            const int next = neighbour(cell, static_cast<Way>(way));
            const bool open = next != kNowhere;
            maze.playerStep[cell][way] = static_cast<short>(open && playerMayEnter(kinds[next]) ? next : kNowhere);
            maze.enemyStep[cell][way] = static_cast<short>(open && enemyMayEnter(kinds[next]) ? next : kNowhere);
        }
    }
    for (int cell = 0; cell < board::kCells; ++cell)
        for (int way = 0; way < kWays; ++way) {
            const int before = neighbour(cell, static_cast<Way>(way));
            const bool steps = before != kNowhere && maze.playerStep[before][opposite(static_cast<Way>(way))] == cell;
            maze.playerFrom[cell][way] = static_cast<short>(steps ? before : kNowhere);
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
