#include "maze.h"

namespace checker {

int neighbour(int cell, Way way)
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

Maze Maze::fromKinds(const std::array<std::string, board::kCells>& kinds)
{
    Maze maze;
    for (int cell = 0; cell < board::kCells; ++cell) {
        for (int way = 0; way < kWays; ++way) {
            const int next = neighbour(cell, static_cast<Way>(way));
            const bool open = next != kNowhere;
            const bool playerMay = open && (kinds[next] == "P" || kinds[next] == "W");
            const bool enemyMay = open && kinds[next] != "H";
            maze.playerStep[cell][way] = static_cast<short>(playerMay ? next : kNowhere);
            maze.enemyStep[cell][way] = static_cast<short>(enemyMay ? next : kNowhere);
        }
    }
    return maze;
}

} // namespace checker
