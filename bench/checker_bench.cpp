// The level checker's playing test: 200 games of a shipped level with each
// bot, headless on the game's own rules. The counters give games and timer
// ticks per second of one core; the real game handles 3.3 movement ticks a
// second (one each 300 ms), so `ticks_vs_game` says how much faster than
// real time the checker plays.
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "datafolder.h"
#include "playtest.h"

namespace {

constexpr int kGames = 200;
constexpr double kGameTicksPerSecond = 1000.0 / 300.0;

void BM_Checker200Games(benchmark::State& state, const char* level)
{
    const auto file = datafolder::beside(QCoreApplication::applicationDirPath().toStdString()) / level;
    std::int64_t ticks = 0;
    std::int64_t games = 0;
    for (auto _ : state) {
        const checker::PlayTest test = checker::playLevel(file, kGames, 1);
        benchmark::DoNotOptimize(test.score);
        ticks += test.planner.ticks + test.greedy.ticks;
        games += test.planner.games + test.greedy.games;
    }
    state.counters["games_per_s"] = benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
    state.counters["ticks_per_s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
    state.counters["ticks_vs_game"]
        = benchmark::Counter(static_cast<double>(ticks) / kGameTicksPerSecond, benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(BM_Checker200Games, Level1, "Level1.lvl")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Checker200Games, level10, "level10.lvl")->Unit(benchmark::kMillisecond);

} // namespace
