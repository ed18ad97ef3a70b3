#pragma once

#include <functional>
#include <stop_token>

namespace checker {

// Told after each game: how many are done of how many in all. Calls come
// from the playing threads, one at a time, with `done` counting up.
using Progress = std::function<void(int done, int all)>;

// Plays `games` independent games, numbered from 0, on `threads` threads
// (0: one for each core the program may run on). Each thread takes the next
// game not yet begun, so every core stays busy however long a game lasts;
// each game keeps its result under its own number, so which thread played it
// changes nothing. A stop request lets the games under way end and begins no
// more. Returns how many were played: those numbered below it.
int playAll(int games, unsigned threads, const std::function<void(int game)>& play, const Progress& progress = {},
    std::stop_token stop = {});

// The cores this program may run on (taskset and cgroups may allow fewer
// than the machine has).
unsigned usableCores();

} // namespace checker
