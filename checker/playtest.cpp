#include "playtest.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "headlessgame.h"

namespace checker {
namespace {

// The time term grows from nothing to its full weight over this median time.
constexpr double kSlowSeconds = 90.0;
constexpr double kGreedyWeight = 50.0;
constexpr double kPlannerWeight = 30.0;
constexpr double kTimeWeight = 20.0;
// The median time wavers too; a point of score allows for it.
constexpr double kTimeNoise = 1.0;

enum class BotKind { Planner, Greedy };

// The value at fraction q of the sorted times, the nearest rank above.
double quantile(std::vector<std::int64_t>& milliseconds, double q)
{
    if (milliseconds.empty())
        return 0;
    std::sort(milliseconds.begin(), milliseconds.end());
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(milliseconds.size())));
    return static_cast<double>(milliseconds[std::max<std::size_t>(rank, 1) - 1]) / 1000.0;
}

BotFigures playMany(const std::filesystem::path& levelFile, int games, std::uint64_t seed, BotKind kind)
{
    BotFigures figures;
    std::vector<std::int64_t> winTimes;
    for (int g = 0; g < games; ++g) {
        PlannerBot planner;
        GreedyBot greedy;
        Bot& bot = kind == BotKind::Planner ? static_cast<Bot&>(planner) : greedy;
        HeadlessGame game(levelFile, gameSeed(seed, g));
        const GameOutcome outcome = game.play(bot);
        ++figures.games;
        figures.steps += game.steps();
        if (outcome.won) {
            ++figures.wins;
            winTimes.push_back(outcome.milliseconds);
        }
    }
    figures.medianSeconds = quantile(winTimes, 0.5);
    figures.p90Seconds = quantile(winTimes, 0.9);
    return figures;
}

double varianceOfRate(const BotFigures& figures)
{
    const double p = figures.winRate();
    return figures.games ? p * (1 - p) / figures.games : 0;
}

} // namespace

std::uint64_t gameSeed(std::uint64_t seed, int game)
{
    SeededRandom mix(seed ^ (static_cast<std::uint64_t>(game) * 0xD1B54A32D192ED03ULL));
    return mix.nextWord();
}

std::string_view difficultyName(Difficulty difficulty)
{
    switch (difficulty) {
    case Difficulty::Leicht:
        return "leicht";
    case Difficulty::Mittel:
        return "mittel";
    case Difficulty::Schwer:
        return "schwer";
    case Difficulty::KaumSchaffbar:
        return "kaum schaffbar";
    }
    return "";
}

void rate(PlayTest& test)
{
    const double slow = std::min(1.0, test.planner.medianSeconds / kSlowSeconds);
    test.score = kGreedyWeight * (1 - test.greedy.winRate()) + kPlannerWeight * (1 - test.planner.winRate())
        + kTimeWeight * (test.planner.wins ? slow : 1.0);
    test.noise = std::sqrt(kGreedyWeight * kGreedyWeight * varianceOfRate(test.greedy)
        + kPlannerWeight * kPlannerWeight * varianceOfRate(test.planner));
    if (test.planner.winRate() < 0.5)
        test.difficulty = Difficulty::KaumSchaffbar;
    else if (test.score < 25)
        test.difficulty = Difficulty::Leicht;
    else if (test.score < 45)
        test.difficulty = Difficulty::Mittel;
    else
        test.difficulty = Difficulty::Schwer;
}

PlayTest playLevel(const std::filesystem::path& levelFile, int games, std::uint64_t seed)
{
    // The game names each picture it cannot show on standard error, once a
    // dot or a key in every game; the picture section has said it once.
    struct Discard : std::streambuf {
        int overflow(int c) override { return c; }
    } discard;
    std::streambuf* const errors = std::cerr.rdbuf(&discard);
    PlayTest test;
    test.seed = seed;
    test.planner = playMany(levelFile, games, seed, BotKind::Planner);
    test.greedy = playMany(levelFile, games, seed, BotKind::Greedy);
    std::cerr.rdbuf(errors);
    rate(test);
    return test;
}

bool inOrder(const PlayTest& level, const PlayTest& next)
{
    return level.score <= next.score + 2 * std::hypot(level.noise, next.noise) + kTimeNoise;
}

} // namespace checker
