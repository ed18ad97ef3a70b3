#pragma once

#include <QLibrary>

#include <filesystem>
#include <memory>
#include <vector>

#include "game/seams.h"

namespace game {

// What the sound module beside the program provides: wave playback through
// Qt Multimedia, each file prepared once and then started without waiting.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    virtual void prepare(const std::filesystem::path& file) = 0;
    virtual void play(const std::filesystem::path& file) = 0;
};

// The module's one entry point: puts a new backend into its argument.
using CreateSoundBackend = void (*)(std::unique_ptr<SoundBackend>&);
inline constexpr const char* kCreateSoundBackend = "knabbel_create_sound_backend";

// Wave playback for the game. Qt Multimedia and the twenty-odd libraries it
// pulls in would be loaded and bound at every start of the program, before
// the window shows; so they live in a module that is loaded the first time a
// sound is prepared or played. The module is looked for beside the program
// (the build folder) and then where it is installed relative to it. Without
// the module the game is silent and says so once on standard error; with no
// audio device it is silent.
class QtSound : public SoundPlayer {
public:
    explicit QtSound(const std::filesystem::path& programFolder);
    ~QtSound() override;
    void play(const std::filesystem::path& file) override;
    // Loads the module and the file ahead of their first use, so the first
    // blip is on time.
    void prepare(const std::filesystem::path& file);

private:
    SoundBackend* backend();

    std::vector<std::filesystem::path> moduleFolders_;
    std::unique_ptr<QLibrary> module_;
    std::unique_ptr<SoundBackend> backend_;
    bool loadTried_ = false;
};

} // namespace game
