// The level checker's playing test: 2000 games of a level with each bot,
// headless on the game's rules, on one thread, on two and on every core the
// benchmark may use (run it under `taskset -c 0,1` for two cores). The
// levels are three shipped ones and the drawings in bench/levels, made for
// the kinds of board that cost the bots most: long corridors, a comb of
// dead ends, starts far apart, a player starting on a dot. Time
// is wall time: the goal is 2000 games a bot in at most a second on two
// cores. The counters give games and player steps (ticks of TimerMove) a
// second; the real game takes 3.3 steps a second, so `steps_vs_game` says how
// much faster than real time the checker plays.
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "checker/levelbytes.h"
#include "checker/levelscan.h"
#include "checker/playtest.h"
#include "checker/textlevel.h"
#include "common/datafolder.h"

namespace {

constexpr int kGames = 2000;
constexpr double kGameStepsPerSecond = 1000.0 / 300.0;

// A shipped level, or a drawing of bench/levels; `startOnADot` makes the
// player's start cell a dot.
std::optional<rules::Board> boardOf(const std::string& level, bool startOnADot)
{
    std::string bytes;
    if (level.ends_with(".txt")) {
        std::ifstream in(std::filesystem::path(KNABBEL_BENCH_LEVELS) / level, std::ios::binary);
        const std::string drawing((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        bytes = checker::levelFromText(drawing, error).value_or("");
    } else {
        bytes
            = checker::readLevelBytes(datafolder::beside(QCoreApplication::applicationDirPath().toStdString()) / level)
                  .bytes;
    }
    checker::LevelScan scan = checker::scanLevel(bytes);
    if (!scan.unreadable.empty())
        return std::nullopt;
    if (startOnADot && board::onBoard(*scan.player))
        scan.names[static_cast<std::size_t>(*scan.player)] = rules::kDotTile;
    return rules::Board::of(rules::kindsAfterLoad(scan.names), *scan.player, *scan.enemy);
}

// Threads: 1, 2, or 0 for one on each usable core.
void BM_Checker2000Games(benchmark::State& state, const char* level, bool startOnADot)
{
    const std::optional<rules::Board> found = boardOf(level, startOnADot);
    if (!found) {
        state.SkipWithError("no level");
        return;
    }
    const rules::Board& board = *found;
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

BENCHMARK_CAPTURE(BM_Checker2000Games, Level1, "Level1.lvl", false)->Apply(threadCounts);
BENCHMARK_CAPTURE(BM_Checker2000Games, level5, "level5.lvl", false)->Apply(threadCounts);
BENCHMARK_CAPTURE(BM_Checker2000Games, level9, "level9.lvl", false)->Apply(threadCounts);
BENCHMARK_CAPTURE(BM_Checker2000Games, corridors, "corridors.txt", false)->Apply(threadCounts);
BENCHMARK_CAPTURE(BM_Checker2000Games, comb, "comb.txt", false)->Apply(threadCounts);
BENCHMARK_CAPTURE(BM_Checker2000Games, farapart, "farapart.txt", false)->Apply(threadCounts);
BENCHMARK_CAPTURE(BM_Checker2000Games, serpentine_start_on_a_dot, "serpentine.txt", true)->Apply(threadCounts);

} // namespace
