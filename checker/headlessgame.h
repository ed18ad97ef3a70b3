#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "checker/bots.h"
#include "common/randomsource.h"
#include "common/rules/levelload.h"
#include "common/rules/maze.h"

namespace checker {

struct GameOutcome {
    enum class End { Won, Caught, OutOfTime };
    End end = End::OutOfTime;
    // Time since the level was loaded, of the tick that ate the last dot or
    // of the tick that found the player caught; the limit when neither came.
    std::int64_t milliseconds = 0;
    // Where the enemy caught the player; rules::kNowhere when it did not.
    int caughtAt = rules::kNowhere;
    int dotsLeft = 0;
    // Ticks of the player's timer.
    std::int64_t steps = 0;

    bool won() const { return end == End::Won; }
};

// Longest game the checker waits for: a player who has not won by then is
// taken to be stuck.
inline constexpr std::int64_t kGameLimitMs = 180'000;
inline constexpr int kGameLimitSeconds = kGameLimitMs / 1000;
inline constexpr std::int64_t kTickMs = 300;

// What one movement tick left: the timer that fired, at what time, and
// where both figures then stand.
struct Tick {
    std::string_view timer;
    std::int64_t milliseconds;
    int player;
    rules::Enemy enemy;
};

// Plays one level on the game's own rules (common/rules) with a bot at the keys.
//
// The game's timers fire every 300 ms, the player's step first and the
// enemy's after it: its window starts TimerMove before GEGNAHH, and a random
// walk that pursuit starts inside its tick, or pursuit that the walk's third
// step hands back to, begins its interval after the player's timer. Each
// tick opens with the collision test, which would start the level over: for
// the checker the game is lost there. The random walk draws its step from the
// dice with the rules' randomWay, as the game does. The clock plays no
// part. The bot chooses its key just before each tick of the player's timer,
// from what a player sees on screen; it never sees the draws to come.
class HeadlessGame {
public:
    HeadlessGame(const rules::Board& board, RandomSource& dice)
        : board_(board)
        , dice_(dice)
    {
    }

    GameOutcome play(Bot& bot, std::int64_t limitMs = kGameLimitMs);
    // Told after every movement tick.
    std::function<void(const Tick&)> onTick;

private:
    const rules::Board& board_;
    RandomSource& dice_;
};

} // namespace checker
