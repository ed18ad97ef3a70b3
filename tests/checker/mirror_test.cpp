#include <cmath>

#include <gtest/gtest.h>

#include "checker/headlessgame.h"
#include "checker/plannerbot.h"
#include "checker/playtest.h"
#include "tests/checker/levelvariants.h"

namespace {

constexpr Mirror kMirrors[] = { Mirror::LeftRight, Mirror::UpDown, Mirror::Both };

// The dice of the original game as the mirror image throws them: a step to
// the left there is a step to the right here.
class MirroredDice : public RandomSource {
public:
    MirroredDice(std::uint64_t seed, Mirror mirror)
        : dice_(seed)
        , mirror_(mirror)
    {
    }
    double next() override
    {
        const auto way = static_cast<rules::Way>(static_cast<int>(dice_.next() * 4));
        return (static_cast<int>(mirrorWay(way, mirror_)) + 0.5) / 4;
    }

private:
    checker::SeededRandom dice_;
    Mirror mirror_;
};

struct Played {
    checker::GameOutcome outcome;
    std::vector<std::pair<int, int>> cells;
};

Played play(const rules::Board& board, checker::BotKind kind, const checker::TieBreak& ties, RandomSource& dice)
{
    const checker::Distances distances(board.maze);
    checker::PlannerBot planner(ties, distances);
    checker::GreedyBot greedy(ties, distances);
    checker::Bot& bot = kind == checker::BotKind::Planner ? static_cast<checker::Bot&>(planner) : greedy;
    checker::HeadlessGame game(board, dice);
    Played played;
    game.onTick = [&](const checker::Tick& tick) { played.cells.emplace_back(tick.player, tick.enemy.cell); };
    played.outcome = game.play(bot);
    return played;
}

// Every choice between equal moves goes by a ranking of the cells drawn for
// the game. With the ranking and the dice mirrored too, the mirror image of a
// game must be a game on the mirrored board, tick for tick: no bot may prefer
// one side of the board by the order it looks at its moves in.
TEST(Mirror, AMirroredGameIsTheGameOnTheMirroredBoard)
{
    constexpr int kGames = 8;
    for (int number = 1; number <= 10; ++number) {
        const std::string bytes = shippedBytes(number);
        const rules::Board board = boardOf(bytes);
        for (const Mirror mirror : kMirrors) {
            const rules::Board image = boardOf(mirroredLevel(bytes, mirror));
            for (const checker::BotKind kind : { checker::BotKind::Planner, checker::BotKind::Greedy })
                for (int g = 0; g < kGames; ++g) {
                    SCOPED_TRACE(shippedName(number) + ", mirror " + std::to_string(static_cast<int>(mirror))
                        + ", game " + std::to_string(g));
                    const checker::GameSeeds seeds = checker::gameSeeds(1, kind, g);
                    checker::SeededRandom tieDraws(seeds.ties);
                    const checker::TieBreak ties(tieDraws);
                    checker::TieBreak::Ranks mirroredRanks;
                    for (int cell = 0; cell < board::kCells; ++cell)
                        mirroredRanks[mirrorCell(cell, mirror)] = static_cast<std::uint8_t>(ties.rank(cell));
                    const checker::TieBreak mirroredTies(mirroredRanks);

                    checker::SeededRandom dice(seeds.dice);
                    MirroredDice mirroredDice(seeds.dice, mirror);
                    const Played original = play(board, kind, ties, dice);
                    const Played mirrored = play(image, kind, mirroredTies, mirroredDice);

                    ASSERT_EQ(original.cells.size(), mirrored.cells.size());
                    for (std::size_t t = 0; t < original.cells.size(); ++t) {
                        ASSERT_EQ(mirrorCell(original.cells[t].first, mirror), mirrored.cells[t].first) << "tick " << t;
                        ASSERT_EQ(mirrorCell(original.cells[t].second, mirror), mirrored.cells[t].second)
                            << "tick " << t;
                    }
                    EXPECT_EQ(original.outcome.end, mirrored.outcome.end);
                    EXPECT_EQ(original.outcome.milliseconds, mirrored.outcome.milliseconds);
                    EXPECT_EQ(original.outcome.dotsLeft, mirrored.outcome.dotsLeft);
                }
        }
    }
}

// As a user checks them, each with its own draws: a level and its three
// mirror images are one level, so their scores differ by the noise alone.
// Four standard errors of a difference is a bound pure noise passes in all
// but one of 16 000 pairs; the fixed order of moves this replaced moved
// scores by up to 28 points.
TEST(Mirror, ALevelAndItsMirrorImagesScoreWithinTheNoise)
{
    checker::PlayOptions options;
    options.games = 300;
    for (int number = 1; number <= 10; ++number) {
        const std::string bytes = shippedBytes(number);
        std::vector<checker::PlayTest> tests { checker::playLevel(boardOf(bytes), options) };
        for (const Mirror mirror : kMirrors)
            tests.push_back(checker::playLevel(boardOf(mirroredLevel(bytes, mirror)), options));
        for (std::size_t a = 0; a < tests.size(); ++a)
            for (std::size_t b = a + 1; b < tests.size(); ++b)
                EXPECT_LE(std::abs(tests[a].score - tests[b].score), 4 * std::hypot(tests[a].noise, tests[b].noise))
                    << shippedName(number) << ": variant " << a << " scores " << tests[a].score << ", variant " << b
                    << " " << tests[b].score;
    }
}

} // namespace
