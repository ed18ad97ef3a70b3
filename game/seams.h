#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "common/dialogs.h"
#include "common/picture.h"
#include "common/randomsource.h"

namespace game {

// Starts a wave file and returns at once; a file that cannot be played is silence.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const std::filesystem::path& file) = 0;
};

using RandomSource = ::RandomSource;

// Told of a picture that cannot be loaded; play goes on without it.
class PictureReport {
public:
    virtual ~PictureReport() = default;
    virtual void cannotLoad(std::string_view name) = 0;
};

// Everything the rules need from outside the game.
struct Platform {
    PictureLoader& pictures;
    Dialogs& dialogs;
    SoundPlayer& sound;
    RandomSource& random;
    std::function<void()> endProgram;
    // Nobody is told when there is none.
    PictureReport* report = nullptr;
};

} // namespace game
