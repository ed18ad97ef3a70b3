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

// The starts a board in the editor has not been given yet: a save writes a
// cell for them all the same (0, or what a loaded file said), but nobody chose it.
struct UnplacedStarts {
    bool player = false;
    bool enemy = false;
};

} // namespace rules
