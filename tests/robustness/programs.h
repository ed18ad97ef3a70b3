#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/form1.h"
#include "game/form1.h"
#include "tests/support/fakes.h"
#include "tests/support/tempfolder.h"

namespace robustness {

class SilentSound : public game::SoundPlayer {
public:
    void play(const std::filesystem::path&) override { ++played; }
    long played = 0;
};

// Seeded once, so every run sees the same draws.
class SeededRandom : public game::RandomSource {
public:
    explicit SeededRandom(unsigned seed)
        : engine_(seed)
    {
    }
    double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

private:
    std::mt19937 engine_;
};

// A save that the file system refuses.
class FailingSaver : public editor::FileSaver {
public:
    std::error_code save(const std::filesystem::path&, std::string_view) override
    {
        return std::make_error_code(std::errc::permission_denied);
    }
};

// One program folder with a data folder that both programs share, holding
// pictures the fake loader accepts.
class ProgramFolder {
public:
    ProgramFolder();
    const std::filesystem::path& root() const { return folder_.path(); }
    const std::filesystem::path& data() const { return data_; }
    void write(std::string_view name, std::string_view bytes) const;

private:
    TempFolder folder_;
    std::filesystem::path data_;
};

// The game window's rules on a program folder, with fakes for the rest.
struct GameProgram {
    explicit GameProgram(const std::filesystem::path& root, unsigned seed = 1);
    FakePictureLoader pictures;
    FakeDialogs dialogs;
    SilentSound sound;
    SeededRandom random;
    int endRequests = 0;
    game::Form1 form;
};

// The editor's rules on a program folder.
struct EditorProgram {
    EditorProgram(const std::filesystem::path& root, editor::FileSaver& saver);
    FakePictureLoader pictures;
    FakeDialogs dialogs;
    editor::Form1 form;
    // Laden, the name typed, Ok.
    void load(const std::string& name);
};

// The cell a sprite or marker stands on, -1 for none.
int cellAt(double left, double top);

// The peak resident memory of this process in KiB, where the system tells it.
std::optional<long> peakResidentKiB();

std::vector<std::string> boxTexts(const FakeDialogs& dialogs);

} // namespace robustness
