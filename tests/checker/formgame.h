#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "checker/headlessgame.h"
#include "common/rules/kinds.h"

// A level file played by the game's own Form1, its four timers on the
// virtual clock that runs them as the window's QTimers do. The checker's
// headless game plays the same rules on its own schedule, the player's tick
// and then the enemy's every 300 ms: played side by side, the two show that
// the schedule is the window's and that Form1 forwards every tick as it must.
class FormGame {
public:
    // `before` are the kinds the level before left on the board.
    FormGame(const std::filesystem::path& levelFile, std::uint64_t diceSeed, const rules::Kinds& before = {});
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
