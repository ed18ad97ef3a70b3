#pragma once

#include "game/seams.h"

namespace bench {

// Boxes answered at once and a silent sound, so a benchmark measures the
// rules and the pictures, not a person or an audio device.
class QuietDialogs : public Dialogs {
public:
    int messageBox(const std::string&, int) override { return boxanswer::kOk; }
    std::string inputBox(const std::string&, const std::string&, const std::string&) override { return {}; }
};

class QuietSound : public game::SoundPlayer {
public:
    void play(const std::filesystem::path&) override { }
};

} // namespace bench
