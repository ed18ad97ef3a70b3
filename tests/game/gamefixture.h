#pragma once

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/levelwriter.h"
#include "game/form1.h"
#include "tests/support/casename.h"
#include "tests/support/fakes.h"
#include "tests/support/tempfolder.h"

namespace gametest {

class FakeSound : public game::SoundPlayer {
public:
    void play(const std::filesystem::path& file) override { played.push_back(file); }
    std::vector<std::filesystem::path> played;
};

class FakeReport : public game::PictureReport {
public:
    void cannotLoad(std::string_view name) override { names.emplace_back(name); }
    std::vector<std::string> names;
};

// Hands out the queued draws; 0 once the queue is empty.
class FakeRandom : public game::RandomSource {
public:
    double next() override
    {
        if (draws.empty())
            return 0.0;
        const double draw = draws.front();
        draws.pop_front();
        return draw;
    }
    std::deque<double> draws;
};

// A board drawn as ten rows of twelve characters:
//   '#' wall, '.' dot, ' ' floor, '?' a picture of no known kind ("stein.bmp").
std::string levelBytes(std::initializer_list<const char*> rows, int playerStart, int enemyStart);

// The data folder every game test starts from: the three tiles, the four
// direction icons and the sound, all as files the fake loader accepts.
class GameTest : public testing::Test {
protected:
    GameTest();

    // Writes a file into the data folder.
    void writeFile(std::string_view name, std::string_view bytes) const;
    // Writes the level as "Level1.lvl" and starts it the way Spiel, Neu does.
    void startLevel(const std::string& bytes);

    // Ticks the pursuit timer, as its QTimer would.
    void pursuitTicks(int count);

    // The index of the cell the sprite stands on, -1 if none.
    static int cellUnder(const game::Image& sprite);
    std::vector<std::string> timersOn() const;

    TempFolder program;
    std::filesystem::path data;
    FakePictureLoader pictures;
    FakeDialogs dialogs;
    FakeSound sound;
    FakeRandom random;
    FakeReport report;
    int endRequests = 0;
    game::Form1 form;
};

} // namespace gametest
