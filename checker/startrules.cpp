/*
 * Checks both start cells against the board and its kinds; each fault has its own flag, so several
 * can be set together.
 */
#include "checker/startrules.h"

namespace checker {

StartFaults startFaults(const Kinds& kinds, int player, int enemy)
{
    StartFaults faults;
    faults.playerOffBoard = !board::onBoard(player);
    // kinds is indexed only for a cell on the board.
    faults.playerCannotMove = !faults.playerOffBoard && kinds[player] != "P" && kinds[player] != "W";
    faults.enemyOffBoard = !board::onBoard(enemy);
    faults.enemyOnWall = !faults.enemyOffBoard && kinds[enemy] == "H";
    faults.sameCell = player == enemy;
    return faults;
}

} // namespace checker
