// The level checker's playing test: 2000 games of a shipped level with each
// bot, headless on the game's rules, on one thread, on two and on every core
// the benchmark may use (run it under `taskset -c 0,1` for two cores). Time
// is wall time: the goal is 2000 games a bot in at most a second on two
// cores. The counters give games and player steps (ticks of TimerMove) a
// second; the real game takes 3.3 steps a second, so `steps_vs_game` says how
// much faster than real time the checker plays.
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "checker/levelbytes.h"
#include "checker/levelscan.h"
#include "checker/playtest.h"
#include "common/datafolder.h"

namespace {

constexpr int kGames = 2000;
constexpr double kGameStepsPerSecond = 1000.0 / 300.0;

// Threads: 1, 2, or 0 for one on each usable core.
void BM_Checker2000Games(benchmark::State& state, const char* level)
{
    const auto file = datafolder::beside(QCoreApplication::applicationDirPath().toStdString()) / level;
    const checker::LevelScan scan = checker::scanLevel(checker::readLevelBytes(file).bytes);
    if (!scan.unreadable.empty()) {
        state.SkipWithError("no level");
        return;
    }
    const rules::Board board = rules::Board::of(rules::kindsAfterLoad(scan.names), *scan.player, *scan.enemy);
    checker::PlayOptions options;
    options.games = kGames;
    options.threads = static_cast<unsigned>(state.range(0));
    std::int64_t steps = 0;
    std::int64_t games = 0;
    for (auto _ : state) {
        const checker::PlayTest test = checker::playLevel(board, options);
        benchmark::DoNotOptimize(test.score);
        steps += test.planner.steps + test.greedy.steps;
        games += test.planner.games + test.greedy.games;
    }
    state.counters["threads"] = options.threads ? options.threads : checker::usableCores();
    state.counters["games_per_s"] = benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
    state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
    state.counters["steps_vs_game"]
        = benchmark::Counter(static_cast<double>(steps) / kGameStepsPerSecond, benchmark::Counter::kIsRate);
}

void threadCounts(benchmark::internal::Benchmark* b)
{
    b->Arg(1)->Arg(2)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_Checker2000Games, Level1, "Level1.lvl")->Apply(threadCounts);
BENCHMARK_CAPTURE(BM_Checker2000Games, level5, "level5.lvl")->Apply(threadCounts);
BENCHMARK_CAPTURE(BM_Checker2000Games, level9, "level9.lvl")->Apply(threadCounts);

} // namespace
