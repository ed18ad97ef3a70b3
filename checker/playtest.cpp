#include "checker/playtest.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "checker/headlessgame.h"
#include "checker/plannerbot.h"

namespace checker {
namespace {

// The time term grows from nothing to its full weight over this median time.
constexpr double kSlowSeconds = 90.0;
constexpr double kGreedyWeight = 50.0;
constexpr double kPlannerWeight = 30.0;
constexpr double kTimeWeight = 20.0;

// The value at fraction q of the sorted times, the nearest rank above.
double quantile(const std::vector<std::int64_t>& sorted, double q)
{
    if (sorted.empty())
        return 0;
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size())));
    return static_cast<double>(sorted[std::max<std::size_t>(rank, 1) - 1]) / 1000.0;
}

// The rank of the median among n wins wavers by √n / 2 from one run to the
// next; half the span of the times that far either side is one standard error.
double medianNoise(const std::vector<std::int64_t>& sorted)
{
    const double n = static_cast<double>(sorted.size());
    if (n < 2)
        return 0;
    const double reach = std::sqrt(n) / 2;
    return (quantile(sorted, std::min(1.0, 0.5 + reach / n)) - quantile(sorted, std::max(0.0, 0.5 - reach / n))) / 2;
}

GameOutcome playOne(const rules::Board& board, const Distances& distances, BotKind kind, const GameSeeds& seeds)
{
    SeededRandom dice(seeds.dice);
    SeededRandom tieDraws(seeds.ties);
    const TieBreak ties(tieDraws);
    PlannerBot planner(ties, distances);
    GreedyBot greedy(ties, distances);
    Bot& bot = kind == BotKind::Planner ? static_cast<Bot&>(planner) : greedy;
    return HeadlessGame(board, dice).play(bot);
}

BotFigures figuresOf(const std::vector<GameOutcome>& outcomes, int played, BotKind kind)
{
    BotFigures figures;
    std::vector<std::int64_t> winTimes;
    for (int job = kind == BotKind::Planner ? 0 : 1; job < played; job += 2) {
        const GameOutcome& outcome = outcomes[static_cast<std::size_t>(job)];
        ++figures.games;
        figures.steps += outcome.steps;
        switch (outcome.end) {
        case GameOutcome::End::Won:
            ++figures.wins;
            winTimes.push_back(outcome.milliseconds);
            break;
        case GameOutcome::End::Caught:
            ++figures.caught;
            ++figures.catches[static_cast<std::size_t>(outcome.caughtAt)];
            break;
        case GameOutcome::End::OutOfTime:
            ++figures.outOfTime;
            figures.dotsLeftAtTimeOut += outcome.dotsLeft;
            break;
        }
    }
    std::sort(winTimes.begin(), winTimes.end());
    figures.medianSeconds = quantile(winTimes, 0.5);
    figures.p90Seconds = quantile(winTimes, 0.9);
    figures.medianNoise = medianNoise(winTimes);
    return figures;
}

// A rate of 0 or 1 seen in a few hundred games is no certainty: the noise
// is taken as of one more win and one more loss.
double varianceOfRate(const BotFigures& figures)
{
    if (!figures.games)
        return 0;
    const double p = (figures.wins + 1.0) / (figures.games + 2.0);
    return p * (1 - p) / figures.games;
}

} // namespace

GameSeeds gameSeeds(std::uint64_t seed, BotKind bot, int game)
{
    const std::uint64_t botSeed = streamSeed(seed, bot == BotKind::Planner ? 1 : 2);
    const std::uint64_t dice = streamSeed(botSeed, static_cast<std::uint64_t>(game));
    return { dice, streamSeed(dice, 1) };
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
    const bool wins = test.planner.wins > 0;
    const double slow = std::min(1.0, test.planner.medianSeconds / kSlowSeconds);
    test.score = kGreedyWeight * (1 - test.greedy.winRate()) + kPlannerWeight * (1 - test.planner.winRate())
        + kTimeWeight * (wins ? slow : 1.0);
    const double timeNoise = wins ? kTimeWeight / kSlowSeconds * test.planner.medianNoise : 0;
    test.noise = std::sqrt(kGreedyWeight * kGreedyWeight * varianceOfRate(test.greedy)
        + kPlannerWeight * kPlannerWeight * varianceOfRate(test.planner) + timeNoise * timeNoise);
    if (test.planner.winRate() < 0.5)
        test.difficulty = Difficulty::KaumSchaffbar;
    else if (test.score < 25)
        test.difficulty = Difficulty::Leicht;
    else if (test.score < 45)
        test.difficulty = Difficulty::Mittel;
    else
        test.difficulty = Difficulty::Schwer;
}

PlayTest playLevel(const rules::Board& board, const PlayOptions& options)
{
    PlayTest test;
    test.seed = options.seed;
    test.gamesAsked = options.games;
    // Both bots' games in turn, so a run stopped early has played as many of each.
    const int jobs = 2 * options.games;
    std::vector<GameOutcome> outcomes(static_cast<std::size_t>(jobs));
    // Searched once for all games: every game plays on the same maze.
    const Distances distances(board.maze);
    const auto play = [&](int job) {
        const BotKind kind = job % 2 == 0 ? BotKind::Planner : BotKind::Greedy;
        outcomes[static_cast<std::size_t>(job)]
            = playOne(board, distances, kind, gameSeeds(options.seed, kind, job / 2));
    };
    const int played = playAll(jobs, options.threads, play, options.progress, options.stop);
    test.stopped = played < jobs;
    test.planner = figuresOf(outcomes, played, BotKind::Planner);
    test.greedy = figuresOf(outcomes, played, BotKind::Greedy);
    rate(test);
    return test;
}

bool inOrder(const PlayTest& level, const PlayTest& next)
{
    return level.score <= next.score + 2 * std::hypot(level.noise, next.noise);
}

} // namespace checker
