#pragma once

#include <string>

#include "checker/levelboard.h"
#include "checker/playtest.h"

namespace checker {

// The likeliest reason the bot loses its games, as far as the board and
// where it was caught show it: the enemy starting in the only passage to some
// dots or beside the player, the cell it was caught on most and the dots that
// cell cuts off, or time running out. Empty when the bot lost no game.
std::string lossReason(const Board& board, const PlayTest& play);

} // namespace checker
