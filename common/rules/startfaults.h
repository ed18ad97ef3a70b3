#pragma once

#include "common/rules/kinds.h"

namespace rules {

// What keeps the figures' starts from being sound. The game places a figure
// on any cell of the board, and play goes on from there; these are the starts
// a level should not have.
struct StartFaults {
    bool playerOffBoard = false;
    // On a cell the player may not enter: it could never move.
    bool playerCannotMove = false;
    bool enemyOffBoard = false;
    bool enemyOnWall = false;
    // Every tick then catches the player: the level begins over and over.
    bool sameCell = false;
};

StartFaults startFaults(const Kinds& kinds, int player, int enemy);

} // namespace rules
