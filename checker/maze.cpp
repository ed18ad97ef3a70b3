/*
 * Turns the kinds of the cells into step tables for both figures, then turns the player's table
 * around to tell where it can come from.
 */
#include "checker/maze.h"

namespace checker {

Maze Maze::fromKinds(const std::array<std::string, board::kCells>& kinds)
{
    Maze maze;
    for (int cell = 0; cell < board::kCells; ++cell) {
        for (int way = 0; way < kWays; ++way) {
            const int next = neighbour(cell, static_cast<Way>(way));
            // Tested first in both conditions below, so that kinds is never indexed with kNowhere.
            const bool open = next != kNowhere;
            const bool playerMay = open && (kinds[next] == "P" || kinds[next] == "W");
            const bool enemyMay = open && kinds[next] != "H";
            maze.playerStep[cell][way] = static_cast<short>(playerMay ? next : kNowhere);
            maze.enemyStep[cell][way] = static_cast<short>(enemyMay ? next : kNowhere);
        }
    }
    // Needs playerStep complete, as it looks up the neighbour's step back: cell 5 has 4 on its
    // left only if 4 steps right onto 5.
    for (int cell = 0; cell < board::kCells; ++cell)
        for (int way = 0; way < kWays; ++way) {
            const int before = neighbour(cell, static_cast<Way>(way));
            const bool steps = before != kNowhere && maze.playerStep[before][opposite(static_cast<Way>(way))] == cell;
            maze.playerFrom[cell][way] = static_cast<short>(steps ? before : kNowhere);
        }
    return maze;
}

} // namespace checker
