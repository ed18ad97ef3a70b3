#include <array>
#include <deque>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>

#include "common/levelwriter.h"
#include "common/qt/qtpictures.h"
#include "game/virtualclock.h"
#include "tests/robustness/programs.h"

namespace robustness {
namespace {

constexpr long kHour = 3600L * 1000;

// AddressSanitizer keeps freed memory in a quarantine of its own, so the
// process grows whatever the program does; memory is judged without it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kFreedMemoryIsKept = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kFreedMemoryIsKept = true;
#else
constexpr bool kFreedMemoryIsKept = false;
#endif
#else
constexpr bool kFreedMemoryIsKept = false;
#endif
constexpr long kKeyInterval = 300;

// Answers every box with OK and counts what it was asked.
class CountingDialogs : public Dialogs {
public:
    int messageBox(const std::string& text, int) override
    {
        ++shown[text];
        return boxanswer::kOk;
    }
    std::string inputBox(const std::string&, const std::string&, const std::string& proposal) override
    {
        return proposal;
    }
    std::map<std::string, long> shown;
};

// The first step of a shortest way over dot and floor cells to the nearest
// dot, as a key code; 0 when no dot can be reached.
std::int16_t keyTowardNearestDot(const game::Form1& form)
{
    if (!board::onBoard(form.SpielerPos))
        return 0;
    std::array<int, board::kCells> firstKey {};
    std::deque<int> queue { form.SpielerPos };
    firstKey[form.SpielerPos] = -1;
    while (!queue.empty()) {
        const int cell = queue.front();
        queue.pop_front();
        if (form.Feld[cell] == "P" && cell != form.SpielerPos)
            return static_cast<std::int16_t>(firstKey[cell]);
        for (const game::Direction& direction : game::kDirections) {
            const int next = rules::neighbour(cell, direction.way);
            if (next == rules::kNowhere || firstKey[next] != 0 || (form.Feld[next] != "P" && form.Feld[next] != "W"))
                continue;
            firstKey[next] = firstKey[cell] == -1 ? direction.keyCode : firstKey[cell];
            queue.push_back(next);
        }
    }
    return 0;
}

bool onOwnCell(const game::Image& sprite, int index)
{
    return board::onBoard(index) && sprite.Left == board::cellLeft(index) && sprite.Top == board::cellTop(index);
}

bool isDecimal(const std::string& text)
{
    const std::size_t digits = !text.empty() && text.front() == '-' ? 1 : 0;
    if (text.size() == digits || (text[digits] == '0' && text.size() > digits + 1))
        return false;
    return text.find_first_not_of("0123456789", digits) == std::string::npos;
}

// Every rule that must hold between two handlers on a shipped level.
void expectSound(const game::Form1& form)
{
    ASSERT_TRUE(onOwnCell(form.Typ, form.SpielerPos)) << form.SpielerPos;
    ASSERT_TRUE(onOwnCell(form.Image1, form.GegnerPos)) << form.GegnerPos;
    long dots = 0;
    for (const std::string& kind : form.Feld)
        dots += kind == "P";
    ASSERT_EQ(form.PunkteLEFT, std::to_string(dots));
    ASSERT_TRUE(isDecimal(form.LevelCount)) << form.LevelCount;
    ASSERT_GE(form.Sekunden, 0);
    ASSERT_EQ(form.Zeit, game::clockText(form.Sekunden));
    ASSERT_GE(form.ZufallsSchritte, 0);
    ASSERT_LE(form.ZufallsSchritte, 3);
    const bool move = form.TimerMove.Enabled();
    ASSERT_EQ(form.TimerZeit.Enabled(), move);
    ASSERT_EQ(move, form.GEGNAHH.Enabled() || form.TimerBRUUTZI.Enabled());
}

struct SoakFigures {
    long collisions = 0;
    long completions = 0;
    long newGames = 0;
    long keys = 0;
    long peakAtOneHour = 0;
    long peakAtTenHours = 0;
};

class Soak {
public:
    explicit Soak(unsigned seed)
        : random_(seed)
        , keys_(seed)
        , form_(platform(), folder_.root())
        , clock_(form_)
    {
        std::filesystem::copy(KNABBEL_DATA_DIR, folder_.data(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        form_.Form_Load();
    }

    game::Form1& form() { return form_; }
    // Ticks of each timer so far, in the order of game::kTimers.
    const std::array<long, game::kTimers.size()>& ticks() const { return ticks_; }
    const CountingDialogs& dialogs() const { return dialogs_; }

    void start(const std::string& level)
    {
        form_.LevelDatei = level;
        form_.LevelLoad();
        clock_.sync();
    }

    // Plays until `until` in virtual time: keys every 300 ms, mostly toward
    // the nearest dot, sometimes at random; a new game when play has stopped.
    void playUntil(long until, SoakFigures& figures, bool steer = true)
    {
        long nextKey = clock_.now() - clock_.now() % kKeyInterval + kKeyInterval;
        while (true) {
            const bool meeting = board::onBoard(form_.SpielerPos) && form_.SpielerPos == form_.GegnerPos;
            const std::optional<game::VirtualClock::Due> due = clock_.next();
            if (due && due->milliseconds < std::min(nextKey, until)) {
                clock_.tick();
                ++ticks_[static_cast<std::size_t>(due->timer - game::kTimers.data())];
                // A movement tick that begins with the figures on one cell restarts the level.
                if (due->timer->moves() && meeting)
                    ++figures.collisions;
            } else if (nextKey >= until) {
                clock_.advanceTo(until);
                break;
            } else {
                clock_.advanceTo(nextKey);
                nextKey += kKeyInterval;
                press(figures, steer);
                clock_.sync();
            }
            expectSound(form_);
            if (testing::Test::HasFatalFailure())
                return;
        }
        figures.completions = dialogs_.shown["Level erfolgreich beendet!"];
    }

private:
    void press(SoakFigures& figures, bool steer)
    {
        if (!form_.TimerMove.Enabled()) {
            form_.Spielneu_Click();
            ++figures.newGames;
            return;
        }
        std::int16_t key = steer ? keyTowardNearestDot(form_) : 0;
        if (key == 0 || std::uniform_int_distribution<int>(0, 7)(keys_) == 0)
            key = static_cast<std::int16_t>(37 + std::uniform_int_distribution<int>(0, 3)(keys_));
        form_.Form_KeyDown(key, 0);
        ++figures.keys;
    }

    game::Platform platform()
    {
        return game::Platform { pictures_, dialogs_, sound_, random_, [this] { ++endRequests_; } };
    }

    ProgramFolder folder_;
    // The programs' own loader on the shipped pictures, with its caps.
    QtPictureLoader pictures_;
    CountingDialogs dialogs_;
    SilentSound sound_;
    SeededRandom random_;
    std::mt19937 keys_;
    int endRequests_ = 0;
    game::Form1 form_;
    game::VirtualClock clock_;
    std::array<long, game::kTimers.size()> ticks_ {};
};

class ShippedLevelSoak : public testing::TestWithParam<const char*> { };

// Ten hours of play on one shipped level and the chain after it: collisions,
// completions and new games, every rule checked between two handlers, and
// the process's memory as flat at ten hours as at one.
TEST_P(ShippedLevelSoak, TenHoursOfPlay)
{
    Soak soak(20261222);
    soak.start(GetParam());
    SoakFigures figures;

    soak.playUntil(kHour, figures);
    ASSERT_FALSE(HasFatalFailure());
    const std::optional<long> peakAtOneHour = peakResidentKiB();
    soak.playUntil(10 * kHour, figures);
    ASSERT_FALSE(HasFatalFailure());
    const std::optional<long> peakAtTenHours = peakResidentKiB();

    const auto& ticks = soak.ticks();
    EXPECT_GT(figures.collisions, 100);
    EXPECT_GT(figures.completions, 0);
    EXPECT_GT(figures.newGames, 0);
    EXPECT_GT(ticks[3], 30000); // the clock runs while a level is played
    EXPECT_GT(ticks[0], 100000);
    EXPECT_EQ(soak.dialogs().shown.size(), 1u) << "only the completion box";
    RecordProperty("ticks",
        std::to_string(ticks[0]) + " player, " + std::to_string(ticks[1]) + " pursuit, " + std::to_string(ticks[2])
            + " random walk, " + std::to_string(ticks[3]) + " clock");
    RecordProperty("events",
        std::to_string(figures.collisions) + " collisions, " + std::to_string(figures.completions) + " completions, "
            + std::to_string(figures.newGames) + " new games, " + std::to_string(figures.keys) + " keys");
    if (!peakAtOneHour || !peakAtTenHours)
        GTEST_SKIP() << "no /proc/self/status here: memory not measured";
    RecordProperty("peak KiB at 1 h", std::to_string(*peakAtOneHour));
    RecordProperty("peak KiB at 10 h", std::to_string(*peakAtTenHours));
    if (kFreedMemoryIsKept) {
        std::cout << "memory not compared: the address sanitizer keeps freed memory\n";
        return;
    }
    EXPECT_LE(*peakAtTenHours, *peakAtOneHour + *peakAtOneHour / 33) << "peak resident KiB grew past 3 %";
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelSoak,
    testing::Values("Level1.lvl", "level2.lvl", "level3.lvl", "level4.lvl", "level5.lvl", "level6.lvl", "level7.lvl",
        "level8.lvl", "level9.lvl", "level10.lvl"),
    [](const testing::TestParamInfo<const char*>& info) {
        return std::string(info.param).substr(0, std::string(info.param).size() - 4);
    });

// Player and enemy in rooms of their own and no dot: nothing ends the level,
// and the clock runs past its largest value, where it stands still.
TEST(ClockSoak, PassesItsLargestValueAndStandsStill)
{
    Soak soak(7);
    levelfile::TileNames names;
    names.fill("wand.bmp");
    for (const int cell : { 13, 14, 25, 26, 100, 101, 112, 113 })
        names[cell] = "boden.bmp";
    std::ofstream(soak.form().DatenPfad.own() / "level7.lvl", std::ios::binary)
        << levelfile::levelFileBytes(names, 13, 100);
    soak.start("level7.lvl");

    SoakFigures figures;
    soak.playUntil(9 * kHour + 6 * 60 * 1000 + 7 * 1000 + 500, figures, false);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(soak.form().Zeit, "546 : 07");
    soak.playUntil(10 * kHour, figures, false);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(soak.form().Sekunden, 32767);
    EXPECT_EQ(soak.form().Zeit, "546 : 07");
    EXPECT_TRUE(soak.form().TimerZeit.Enabled());
    EXPECT_EQ(figures.collisions, 0);
    // One tick a second for ten hours; the one due at the very end is not played.
    EXPECT_EQ(soak.ticks()[3], 36000 - 1);
}

} // namespace
} // namespace robustness
