#pragma once

#include <map>
#include <memory>

#include "seams.h"

class QSoundEffect;

namespace game {

// Wave playback through Qt Multimedia. Each file is prepared once and then
// started without waiting; with no audio device the effect simply stays silent.
class QtSound : public SoundPlayer {
public:
    QtSound();
    ~QtSound() override;
    void play(const std::filesystem::path& file) override;
    // Loads the file ahead of its first use, so the first blip is on time.
    void prepare(const std::filesystem::path& file);

private:
    QSoundEffect& effectFor(const std::filesystem::path& file);

    std::map<std::filesystem::path, std::unique_ptr<QSoundEffect>> effects_;
};

}  // namespace game
