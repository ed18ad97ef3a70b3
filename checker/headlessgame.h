#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "bots.h"
#include "form1.h"

namespace checker {

// Uniform values from 0 up to 1 from a fixed generator (splitmix64), the
// same on every machine: a draw is the top 53 bits of a 64-bit word, which a
// double holds exactly.
class SeededRandom : public game::RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed)
        : state_(seed)
    {
    }
    double next() override;
    std::uint64_t nextWord();

private:
    std::uint64_t state_;
};

struct GameOutcome {
    bool won = false;
    // Time since the level was loaded, of the tick that ate the last dot or
    // of the tick that found the player caught; the limit when neither came.
    std::int64_t milliseconds = 0;
};

// Longest game the checker waits for: a player who has not won by then is
// taken to be stuck.
inline constexpr std::int64_t kGameLimitMs = 180'000;

// Plays one level file with the game's own rules and a bot at the keys.
//
// The four timers run on a virtual clock the way the window's QTimers run:
// a timer started at time t fires at t + interval, t + 2 interval, ... until
// it is stopped, and starting it again begins a fresh interval. When timers
// fall due at the same time, the one started first fires first: the window
// starts them one after another in the order TimerMove, GEGNAHH,
// TimerBRUUTZI, TimerZeit, and a timer switched on inside a tick starts
// after every timer started before that tick. So every 300 ms the player's
// step comes first and the enemy's after it. The clock's place among them
// changes nothing in play.
//
// The bot chooses its key just before each tick of TimerMove, from what a
// player sees on screen; it never sees the draws to come.
class HeadlessGame {
public:
    HeadlessGame(const std::filesystem::path& levelFile, std::uint64_t seed);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    GameOutcome play(Bot& bot, std::int64_t limitMs = kGameLimitMs);
    // Called before each tick with the timer's name and the time.
    std::function<void(std::string_view timer, std::int64_t milliseconds)> onTick;
    const game::Form1& form() const;
    // Player steps (ticks of TimerMove) handled so far.
    std::int64_t steps() const { return steps_; }

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    std::int64_t steps_ = 0;
};

} // namespace checker
