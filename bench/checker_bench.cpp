// The level checker's playing test: 200 games of a shipped level with each
// bot, headless on the game's own rules. The counters give games and player
// steps (ticks of TimerMove, each with the enemy's tick and a third of a
// clock tick beside it) per second of one core; the real game takes 3.3
// steps a second (one each 300 ms), so `steps_vs_game` says how much faster
// than real time the checker plays.
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "datafolder.h"
#include "playtest.h"

namespace {

constexpr int kGames = 200;
constexpr double kGameStepsPerSecond = 1000.0 / 300.0;

void BM_Checker200Games(benchmark::State& state, const char* level)
{
    const auto file = datafolder::beside(QCoreApplication::applicationDirPath().toStdString()) / level;
    std::int64_t steps = 0;
    std::int64_t games = 0;
    for (auto _ : state) {
        const checker::PlayTest test = checker::playLevel(file, kGames, 1);
        benchmark::DoNotOptimize(test.score);
        steps += test.planner.steps + test.greedy.steps;
        games += test.planner.games + test.greedy.games;
    }
    state.counters["games_per_s"] = benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
    state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
    state.counters["steps_vs_game"]
        = benchmark::Counter(static_cast<double>(steps) / kGameStepsPerSecond, benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(BM_Checker200Games, Level1, "Level1.lvl")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Checker200Games, level10, "level10.lvl")->Unit(benchmark::kMillisecond);

} // namespace
