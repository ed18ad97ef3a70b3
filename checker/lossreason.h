#pragma once

#include <string>

#include "checker/playtest.h"
#include "common/rules/levelload.h"
#include "common/rules/maze.h"

namespace checker {

// The likeliest reason the bot loses its games, as far as the board and
// where it was caught show it: the enemy starting in the only passage to some
// dots or beside the player, the cell the bot (not the greedy bot) was caught on
// most and the dots that cell cuts off, or time running out. Empty when the bot lost no game.
std::string lossReason(const rules::Board& board, const PlayTest& play);

} // namespace checker
