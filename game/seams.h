#pragma once

#include <filesystem>
#include <functional>

#include "dialogs.h"
#include "picture.h"

namespace game {

// Starts a wave file and returns at once; a file that cannot be played is silence.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const std::filesystem::path& file) = 0;
};

// Uniform values from 0 up to but excluding 1.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
};

// Everything the rules need from outside the game.
struct Platform {
    PictureLoader& pictures;
    Dialogs& dialogs;
    SoundPlayer& sound;
    RandomSource& random;
    std::function<void()> endProgram;
};

} // namespace game
