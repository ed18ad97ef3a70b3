#include <cmath>
#include <numeric>

#include <gtest/gtest.h>

#include "checker/playtest.h"
#include "tests/checker/levelvariants.h"
#include "tests/support/casename.h"

namespace {

struct Rating {
    std::string what;
    double score;
    double noise;
    double botRate;
    double botRateNoise;
    std::string expected;
};

// GoogleTest finds this overload by the argument's type and prints the row's name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const Rating& row, std::ostream* out) { *out << row.what; }

class DifficultyBounds : public testing::TestWithParam<Rating> { };

// leicht below 25, mittel from 25 to below 45, schwer from 45, kaum
// schaffbar when the bot wins fewer than half. A bound is crossed only 2
// points and 2.5 times the noise beyond it (2 percentage points and 2.5
// times its noise for the bot's win rate); each reach is met exactly by one
// row and missed narrowly by another.
TEST_P(DifficultyBounds, ClassesOfTheFiguresAndTheirNoise)
{
    const Rating& row = GetParam();
    EXPECT_EQ(
        checker::difficultyName(checker::classesOf(row.score, row.noise, row.botRate, row.botRateNoise)), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, DifficultyBounds,
    testing::Values(Rating { "nothing lost", 0, 0, 1, 0, "leicht" },
        Rating { "beyond the margin below 25", 22.99, 0, 1, 0, "leicht" },
        Rating { "within the margin below 25", 23, 0, 1, 0, "leicht bis mittel" },
        Rating { "within the margin above 25", 26.99, 0, 1, 0, "leicht bis mittel" },
        Rating { "beyond the margin above 25", 27, 0, 1, 0, "mittel" },
        Rating { "beyond margin and noise below 25", 19.99, 1.2, 1, 0, "leicht" },
        Rating { "within margin and noise below 25", 20, 1.2, 1, 0, "leicht bis mittel" },
        Rating { "within the margin below 45", 43, 0, 1, 0, "mittel bis schwer" },
        Rating { "beyond the margin above 45", 47, 0, 1, 0, "schwer" },
        Rating { "within margin and noise above 45", 49.99, 1.2, 1, 0, "mittel bis schwer" },
        Rating { "noise wide enough for three classes", 35, 3.3, 1, 0, "leicht bis schwer" },
        Rating { "the bot wins clearly over half", 60, 0, 0.52, 0, "schwer" },
        Rating { "the bot wins about half", 60, 0, 0.5199, 0, "schwer bis kaum schaffbar" },
        Rating { "the bot wins about half, an easy score", 30, 0, 0.5, 0, "mittel bis kaum schaffbar" },
        Rating { "the bot wins clearly under half", 60, 0, 0.4799, 0, "kaum schaffbar" },
        Rating { "the bot wins under half within its noise", 60, 0, 0.46, 0.01, "schwer bis kaum schaffbar" },
        Rating { "the bot wins under half beyond its noise", 60, 0, 0.4549, 0.01, "kaum schaffbar" }),
    CaseNameOfWhat());

TEST(Rating, ScoreByItsFormula)
{
    EXPECT_DOUBLE_EQ(checker::scoreOf(0.5, 1, 45), 25 + 10);
    EXPECT_DOUBLE_EQ(checker::scoreOf(1, 0.5, 180), 15 + 20);
    // A bot that never wins gets the whole time term.
    EXPECT_DOUBLE_EQ(checker::scoreOf(0, 0, std::nullopt), 100);
}

// The spread comes from the games drawn anew, so it is known for figures
// made up here: a coin-toss bot of n games has a win rate that scatters by
// sqrt(1/4n), and a greedy bot that always wins adds nothing but the one
// loss it is lent.
TEST(Rating, SpreadOfTheGamesDrawnAnew)
{
    std::vector<std::int64_t> times(1000, 30'000);
    const checker::Spread coin = checker::spreadOver(times, 2000, 2000, 2000, 1);
    EXPECT_NEAR(coin.botRate, std::sqrt(0.25 / 2000), 0.1 * std::sqrt(0.25 / 2000));
    // The bot's term carries the rate's spread; its times never vary.
    EXPECT_NEAR(coin.score, 30 * coin.botRate, 0.15 * 30 * coin.botRate);
    // Drawn from the seed: the same seed, the same spread.
    EXPECT_EQ(checker::spreadOver(times, 2000, 2000, 2000, 1).score, coin.score);
    EXPECT_NE(checker::spreadOver(times, 2000, 2000, 2000, 2).score, coin.score);
    // A rate of 1 or 0 has some noise still.
    const checker::Spread sure = checker::spreadOver(std::vector<std::int64_t>(200, 30'000), 200, 200, 200, 1);
    EXPECT_GT(sure.botRate, 0);
    EXPECT_GT(sure.score, 0);
    // The bot's first win would take the time term from 20 down: the spread carries that jump.
    const checker::Spread one = checker::spreadOver({ 9'000 }, 200, 0, 200, 1);
    const checker::Spread none = checker::spreadOver({}, 200, 0, 200, 1);
    EXPECT_GT(one.score, 4 * none.score);
}

checker::PlayOptions options(int games, std::uint64_t seed, unsigned threads = 0)
{
    checker::PlayOptions options;
    options.games = games;
    options.seed = seed;
    options.threads = threads;
    return options;
}

// The seconds are compared exactly too: sharing the work between threads must not change even the
// last bit.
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
        EXPECT_EQ(alone.noise, shared.noise);
        EXPECT_EQ(alone.winRateNoise, shared.winRateNoise);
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

// The ± is the spread the score would show over seeds: over twenty seeds
// the scores must spread by about as much as it says on average, and no
// seed's ± may be far off, on an ordinary level, on one whose bot wins about
// half its games and on one whose bot wins a few, where the median time
// comes from a handful of wins.
TEST(PlayTest, TheNoiseIsTheSpreadOfTheScoresOverSeeds)
{
    const std::pair<std::string, std::string> levels[] = { { shippedName(5), shippedBytes(5) },
        { "bot50.txt", nearBoundLevel("bot50.txt") }, { "fewwins.txt", nearBoundLevel("fewwins.txt") } };
    for (const auto& [name, bytes] : levels) {
        const rules::Board board = boardOf(bytes);
        std::vector<double> scores, noises;
        constexpr int kSeeds = 20;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            const checker::PlayTest test = checker::playLevel(board, options(200, static_cast<std::uint64_t>(seed)));
            scores.push_back(test.score);
            noises.push_back(test.noise);
        }
        const double mean = std::accumulate(scores.begin(), scores.end(), 0.0) / kSeeds;
        double squares = 0;
        for (const double score : scores)
            squares += (score - mean) * (score - mean);
        const double spread = std::sqrt(squares / (kSeeds - 1));
        const double noise = std::accumulate(noises.begin(), noises.end(), 0.0) / kSeeds;
        EXPECT_GT(spread, 0.6 * noise) << name;
        EXPECT_LT(spread, 1.5 * noise) << name;
        for (const double each : noises) {
            EXPECT_GT(each, 0.4 * spread) << name;
            EXPECT_LT(each, 2.5 * spread) << name;
        }
    }
}

} // namespace
