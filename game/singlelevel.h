#pragma once

#include <string>

#include "common/datafolder.h"
#include "common/levelreader.h"

namespace game {

// One level played alone, its fields held here rather than read from a file,
// its pictures and sound from the folder given. It starts as soon as the
// window is up and Spiel, Neu starts it again; it has no next level, so
// winning it ends the game as Spiel, Ende does.
struct SingleLevel {
    // Taken as the level file's name: the Level caption shows its number.
    std::string name;
    levelfile::LevelFields fields;
    datafolder::DataFolder folder;
    // What Spiel, Ende asks, in the words of whoever plays the level alone;
    // empty for the game's own question.
    std::string quitQuestion;
};

} // namespace game
