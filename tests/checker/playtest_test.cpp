#include <cmath>
#include <numeric>

#include <gtest/gtest.h>

#include "checker/playtest.h"
#include "tests/checker/levelvariants.h"
#include "tests/support/casename.h"

namespace {

struct Rating {
    std::string what;
    int greedyWins; // of 64 games
    int plannerWins; // of 64 games
    double medianSeconds;
    checker::Difficulty expected;
};

void PrintTo(const Rating& row, std::ostream* out) { *out << row.what; }

checker::PlayTest figures(int greedyWins, int plannerWins, double medianSeconds)
{
    checker::PlayTest test;
    test.greedy.games = test.planner.games = 64;
    test.greedy.wins = greedyWins;
    test.planner.wins = plannerWins;
    test.planner.medianSeconds = medianSeconds;
    checker::rate(test);
    return test;
}

class DifficultyBounds : public testing::TestWithParam<Rating> { };

// Wert = 50 (1 - g) + 30 (1 - b) + 20 min(1, t / 90): leicht below 25,
// mittel from 25 to below 45, schwer from 45, kaum schaffbar when the bot
// wins fewer than half. Each bound is met exactly by one row and missed
// narrowly by another.
TEST_P(DifficultyBounds, ClassOfTheScore)
{
    const Rating& row = GetParam();
    const checker::PlayTest test = figures(row.greedyWins, row.plannerWins, row.medianSeconds);
    EXPECT_EQ(checker::difficultyName(test.difficulty), checker::difficultyName(row.expected))
        << "score " << test.score;
}

INSTANTIATE_TEST_SUITE_P(Table, DifficultyBounds,
    testing::Values(Rating { "nothing lost, at once", 64, 64, 0, checker::Difficulty::Leicht },
        Rating { "just below 25", 33, 64, 0, checker::Difficulty::Leicht },
        Rating { "25 exactly", 32, 64, 0, checker::Difficulty::Mittel },
        Rating { "just below 45", 32, 64, 89.5, checker::Difficulty::Mittel },
        Rating { "45 exactly", 32, 64, 90, checker::Difficulty::Schwer },
        Rating { "slow beyond 90 s counts as 90 s", 32, 64, 200, checker::Difficulty::Schwer },
        Rating { "the bot wins half", 64, 32, 0, checker::Difficulty::Leicht },
        Rating { "the bot wins under half", 64, 31, 0, checker::Difficulty::KaumSchaffbar }),
    CaseNameOfWhat());

TEST(Rating, ScoreAndNoiseByTheirFormula)
{
    const checker::PlayTest half = figures(32, 64, 45);
    EXPECT_DOUBLE_EQ(half.score, 25 + 10);
    // Rates of 0 or 1 are taken as of one more win and one more loss.
    const double greedy = 33.0 / 66;
    const double planner = 65.0 / 66;
    EXPECT_NEAR(half.noise, std::sqrt((2500 * greedy * (1 - greedy) + 900 * planner * (1 - planner)) / 64), 1e-12);
    EXPECT_GT(figures(64, 64, 0).noise, 0.1);
}

checker::PlayOptions options(int games, std::uint64_t seed, unsigned threads = 0)
{
    checker::PlayOptions options;
    options.games = games;
    options.seed = seed;
    options.threads = threads;
    return options;
}

void expectSameFigures(const checker::BotFigures& a, const checker::BotFigures& b)
{
    EXPECT_EQ(a.games, b.games);
    EXPECT_EQ(a.wins, b.wins);
    EXPECT_EQ(a.caught, b.caught);
    EXPECT_EQ(a.steps, b.steps);
    EXPECT_EQ(a.medianSeconds, b.medianSeconds);
    EXPECT_EQ(a.p90Seconds, b.p90Seconds);
    EXPECT_EQ(a.catches, b.catches);
}

TEST(PlayTest, TheSameFiguresOnAnyNumberOfThreads)
{
    const rules::Board board = boardOf(shippedBytes(7));
    const checker::PlayTest alone = checker::playLevel(board, options(40, 3, 1));
    for (const unsigned threads : { 2u, 3u, 16u, 0u }) {
        SCOPED_TRACE(threads);
        const checker::PlayTest shared = checker::playLevel(board, options(40, 3, threads));
        expectSameFigures(alone.planner, shared.planner);
        expectSameFigures(alone.greedy, shared.greedy);
        EXPECT_EQ(alone.score, shared.score);
    }
    // The games differ, or the figures above would agree by themselves.
    EXPECT_GT(alone.planner.wins + alone.planner.caught, 0);
    EXPECT_GT(alone.greedy.caught, 0);
    EXPECT_NE(alone.planner.steps, checker::playLevel(board, options(40, 4, 1)).planner.steps);
}

TEST(PlayTest, TellsItsProgressAndStopsWhenAsked)
{
    const rules::Board board = boardOf(shippedBytes(4));
    std::vector<int> told;
    checker::PlayOptions watched = options(30, 1, 3);
    watched.progress = [&](int done, int all) {
        EXPECT_EQ(all, 60);
        told.push_back(done);
    };
    const checker::PlayTest whole = checker::playLevel(board, watched);
    std::vector<int> counting(60);
    std::iota(counting.begin(), counting.end(), 1);
    EXPECT_EQ(told, counting);
    EXPECT_FALSE(whole.stopped);

    std::stop_source stop;
    checker::PlayOptions stopped = options(500, 1, 3);
    stopped.stop = stop.get_token();
    stopped.progress = [&](int done, int) {
        if (done == 10)
            stop.request_stop();
    };
    const checker::PlayTest part = checker::playLevel(board, stopped);
    EXPECT_TRUE(part.stopped);
    EXPECT_EQ(part.gamesAsked, 500);
    // The games under way when the stop came end; no more begin.
    EXPECT_GE(part.planner.games + part.greedy.games, 10);
    EXPECT_LE(part.planner.games + part.greedy.games, 13);
    EXPECT_LE(part.planner.games - part.greedy.games, 1);
}

// The ± is one standard error: over twenty seeds the scores must spread by
// about as much as it says, neither far more nor far less.
TEST(PlayTest, TheNoiseIsTheSpreadOfTheScoresOverSeeds)
{
    for (const int number : { 3, 8 }) {
        const rules::Board board = boardOf(shippedBytes(number));
        std::vector<double> scores;
        double noise = 0;
        constexpr int kSeeds = 20;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            const checker::PlayTest test = checker::playLevel(board, options(100, static_cast<std::uint64_t>(seed)));
            scores.push_back(test.score);
            noise += test.noise / kSeeds;
        }
        const double mean = std::accumulate(scores.begin(), scores.end(), 0.0) / kSeeds;
        double squares = 0;
        for (const double score : scores)
            squares += (score - mean) * (score - mean);
        const double spread = std::sqrt(squares / (kSeeds - 1));
        EXPECT_GT(spread, 0.6 * noise) << shippedName(number);
        EXPECT_LT(spread, 1.5 * noise) << shippedName(number);
    }
}

} // namespace
