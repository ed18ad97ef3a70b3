#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "checker/headlessgame.h"
#include "checker/levelboard.h"

// A level file played by the game's own Form1, its four timers on a virtual
// clock as the window's QTimers run them: a timer started at time t fires at
// t + interval, t + 2 interval, ... until it is stopped, and starting it again
// begins a fresh interval; of timers due at one time the one started first
// fires first. The checker's headless game must play exactly as this does.
class FormGame {
public:
    // `before` are the kinds the level before left on the board.
    FormGame(const std::filesystem::path& levelFile, std::uint64_t diceSeed, const checker::Kinds& before = {});
    ~FormGame();

    checker::GameOutcome play(checker::Bot& bot, std::int64_t limitMs = checker::kGameLimitMs);
    // Before every tick of any timer, the clock's too.
    std::function<void(std::string_view timer, std::int64_t milliseconds)> onTimer;
    // After every movement tick, as the headless game tells it.
    std::function<void(const checker::Tick&)> onTick;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};
