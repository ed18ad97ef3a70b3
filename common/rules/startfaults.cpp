/*
 * Checks both starts against the board; a cell's kind is looked up only after its number proves on
 * the board, so no stray index reaches kinds.
 */
#include "common/rules/startfaults.h"

namespace rules {

StartFaults startFaults(const Kinds& kinds, int player, int enemy)
{
    StartFaults faults;
    faults.playerOffBoard = !board::onBoard(player);
    faults.playerCannotMove = !faults.playerOffBoard && !playerMayEnter(kinds[player]);
    faults.enemyOffBoard = !board::onBoard(enemy);
    faults.enemyOnWall = !faults.enemyOffBoard && !enemyMayEnter(kinds[enemy]);
    faults.sameCell = player == enemy;
    return faults;
}

} // namespace rules
