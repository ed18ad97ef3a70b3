#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "game/timerwiring.h"

namespace game {

// Runs a Form1's four timers on virtual time as the window's QTimers run
// them: a timer started at time t fires at t + interval, t + 2 interval, ...
// until it is stopped, and starting it again begins a fresh interval; of
// timers due at one time the one started first fires first. Tests, the fuzz
// target and the benchmarks play a game with it in no time.
class VirtualClock {
public:
    explicit VirtualClock(Form1& form);

    struct Due {
        const TimerWiring* timer;
        std::int64_t milliseconds;
    };
    // The tick that comes next; nullopt when no timer runs.
    std::optional<Due> next() const;
    // Moves the clock on to the next tick and runs its handler; false when no timer runs.
    bool tick();
    // What the window does after every handler, a key's or a menu's as well
    // as a tick's: starts each timer switched on (or off and on again) and
    // stops each switched off.
    void sync();
    // Lets time pass up to `milliseconds` without a tick: for keys and menu
    // choices between ticks. No tick may be due before then.
    void advanceTo(std::int64_t milliseconds) { now_ = milliseconds; }
    std::int64_t now() const { return now_; }

private:
    struct Running {
        bool on = false;
        unsigned shownStarts = 0;
        std::int64_t due = 0;
        std::uint64_t startedAs = 0;
    };

    Form1& form_;
    std::array<Running, kTimers.size()> running_ {};
    std::int64_t now_ = 0;
    std::uint64_t starts_ = 0;
};

} // namespace game
