#pragma once

#include <array>
#include <string_view>

#include "game/form1.h"

namespace game {

// Each of the game's four timers with its handler, the one list the window's
// QTimers and the virtual clock are made from.
struct TimerWiring {
    std::string_view name;
    Timer Form1::*timer;
    void (Form1::*handler)();

    bool moves() const { return timer != &Form1::TimerZeit; }
};

inline constexpr std::array<TimerWiring, 4> kTimers { {
    { "TimerMove", &Form1::TimerMove, &Form1::TimerMove_Timer },
    { "GEGNAHH", &Form1::GEGNAHH, &Form1::GEGNAHH_Timer },
    { "TimerBRUUTZI", &Form1::TimerBRUUTZI, &Form1::TimerBRUUTZI_Timer },
    { "TimerZeit", &Form1::TimerZeit, &Form1::TimerZeit_Timer },
} };

} // namespace game
