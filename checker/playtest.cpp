/*
 * Plays a level many times with two bots and turns the outcomes into a difficulty class. playLevel
 * hands out the two bots' games in alternation, figuresOf sorts the outcomes back to their bots by
 * job number, spreadOver redraws those games to estimate the noise, and rate comes last because it
 * needs that noise. Dice, ties and redraws take their seeds from the one seed through numbered
 * streams, and parallel jobs write to slots of their own, so the figures of a full run do not
 * depend on how threads share the work.
 */
#include "checker/playtest.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "checker/headlessgame.h"
#include "checker/plannerbot.h"
#include "checker/seededrandom.h"

namespace checker {
namespace {

// The time term grows from nothing to its full weight over this median time.
constexpr double kSlowSeconds = 90.0;
// The three weights add up to 100, which keeps scoreOf between 0 and 100 for rates between 0 and
// 1.
constexpr double kGreedyWeight = 50.0;
constexpr double kPlannerWeight = 30.0;
constexpr double kTimeWeight = 20.0;

// Drawings of the games for the spread: its own noise is some 3 % of it.
constexpr int kDrawings = 500;

// The rank of the value at fraction q among n sorted ones, from 0: the
// nearest rank above.
std::size_t rankAt(std::size_t n, double q)
{
    // Picks a value that really occurred, without interpolating: n = 4 and q = 0.5 give rank 2, so
    // index 1; n = 5 gives ceil(2.5) = 3, so index 2. The lower limit of 1 keeps q = 0 from
    // wrapping below zero. With n = 0 the index 0 points at nothing, so callers rule out the empty
    // case first.
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(n)));
    return std::max<std::size_t>(rank, 1) - 1;
}

double quantile(const std::vector<std::int64_t>& sorted, double q)
{
    if (sorted.empty())
        return 0;
    return static_cast<double>(sorted[rankAt(sorted.size(), q)]) / 1000.0;
}

double standardDeviation(const std::vector<double>& values)
{
    // Divides by n - 1, as for a sample, so it needs at least two values; kDrawings supplies 500.
    const double n = static_cast<double>(values.size());
    double mean = 0;
    for (const double value : values)
        mean += value / n;
    double squares = 0;
    for (const double value : values)
        squares += (value - mean) * (value - mean);
    return std::sqrt(squares / (n - 1));
}

GameOutcome playOne(const rules::Board& board, const Distances& distances, BotKind kind, const GameSeeds& seeds)
{
    // Dice and ties draw from separate generators, so the number of ties a bot breaks does not
    // shift the dice. The planner keeps references to the ties and the distances, so both must
    // outlive it.
    SeededRandom dice(seeds.dice);
    SeededRandom tieDraws(seeds.ties);
    const TieBreak ties(tieDraws);
    PlannerBot planner(ties, distances);
    GreedyBot greedy(ties, distances);
    Bot& bot = kind == BotKind::Planner ? static_cast<Bot&>(planner) : greedy;
    return HeadlessGame(board, dice).play(bot);
}

BotFigures figuresOf(
    const std::vector<GameOutcome>& outcomes, int played, BotKind kind, std::vector<std::int64_t>& winTimes)
{
    BotFigures figures;
    // Planner jobs are even and greedy jobs odd, as playLevel numbers them. With played = 5 the
    // planner gets jobs 0, 2 and 4, the greedy bot 1 and 3. This relies on the first `played`
    // slots being the finished ones.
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
    // quantile needs ascending times, and spreadOver later relies on the planner's list still
    // being sorted.
    std::sort(winTimes.begin(), winTimes.end());
    figures.medianSeconds = quantile(winTimes, 0.5);
    figures.p90Seconds = quantile(winTimes, 0.9);
    return figures;
}

Difficulty classOf(double score)
{
    // A bound belongs to the harder class: 25 is already Mittel, 45 already Schwer. KaumSchaffbar
    // does not come from the score; classesOf decides it by the win rate.
    if (score < 25)
        return Difficulty::Leicht;
    if (score < 45)
        return Difficulty::Mittel;
    return Difficulty::Schwer;
}

} // namespace

GameSeeds gameSeeds(std::uint64_t seed, BotKind bot, int game)
{
    // Streams 1 and 2 of the seed belong to the bots and stream 3 to the drawings in spreadOver,
    // so a new use needs another number. Changing the derivation changes the games a given seed
    // replays.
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

std::string difficultyName(Classes classes)
{
    std::string name(difficultyName(classes.lowest));
    if (!classes.single())
        name += " bis " + std::string(difficultyName(classes.highest));
    return name;
}

double scoreOf(double greedyRate, double botRate, std::optional<double> medianSeconds)
{
    // A median of 45 s gives half the time term, 10 points; from 90 s on, or without a win, it is
    // the full 20. Rates of 0.2 (greedy) and 0.8 with 45 s score 40 + 6 + 10 = 56.
    const double slow = medianSeconds ? std::min(1.0, *medianSeconds / kSlowSeconds) : 1.0;
    return kGreedyWeight * (1 - greedyRate) + kPlannerWeight * (1 - botRate) + kTimeWeight * slow;
}

void rate(PlayTest& test)
{
    const BotFigures& bot = test.planner;
    // Without a win medianSeconds is 0, which would score as an instant win, so the median is
    // passed as absent instead.
    test.score = scoreOf(
        test.greedy.winRate(), bot.winRate(), bot.wins ? std::optional<double>(bot.medianSeconds) : std::nullopt);
    test.difficulty = classesOf(test.score, test.noise, bot.winRate(), test.winRateNoise);
}

Classes classesOf(double score, double noise, double botRate, double botRateNoise)
{
    constexpr double kLeastWinRate = 0.5;
    // A noise of 1.2 gives a reach of 2 + 2.5 * 1.2 = 5, so a score of 42 spans 37 to 47 and is
    // named Mittel to Schwer.
    const double reach = kBoundMargin + kNoiseMultiple * noise;
    // The margin is in percentage points and the rate a fraction, hence the division by 100. With
    // a rate noise of 0.03 the reach is 0.095: a rate of 0.40 is clearly below one half, while
    // 0.55 merely raises the highest class.
    const double rateReach = kBoundMargin / 100 + kNoiseMultiple * botRateNoise;
    if (botRate + rateReach < kLeastWinRate)
        return { Difficulty::KaumSchaffbar, Difficulty::KaumSchaffbar };
    Classes classes { classOf(score - reach), classOf(score + reach) };
    if (botRate - rateReach < kLeastWinRate)
        classes.highest = Difficulty::KaumSchaffbar;
    return classes;
}

Spread spreadOver(const std::vector<std::int64_t>& botWinTimes, int botGames, int greedyWins, int greedyGames,
    std::uint64_t seed, unsigned threads)
{
    if (botGames == 0 || greedyGames == 0)
        return {};
    // The bot's games to draw from, wins first in the order of their times:
    // its wins, one more at its median time (at the time that gives the
    // full time term when it never won), its losses, one more loss.
    std::vector<std::int64_t> times = botWinTimes;
    const auto extra = static_cast<std::int64_t>(
        botWinTimes.empty() ? kSlowSeconds * 1000 : botWinTimes[rankAt(botWinTimes.size(), 0.5)]);
    times.insert(std::upper_bound(times.begin(), times.end(), extra), extra);
    // Two more than were played, for the added win and the added loss. With 150 wins in 200 games
    // the numbers 0 to 150 stand for wins and 151 to 201 for losses.
    const auto botPool = static_cast<std::uint64_t>(botGames) + 2;
    const auto greedyPool = static_cast<std::uint64_t>(greedyGames) + 2;
    const std::uint64_t drawingsSeed = streamSeed(seed, 3);
    std::vector<double> scores(kDrawings), rates(kDrawings);
    // Each drawing with draws of its own, so the threads that make them change nothing.
    const auto draw = [&](int drawing) {
        SeededRandom draws(streamSeed(drawingsSeed, static_cast<std::uint64_t>(drawing)));
        std::vector<int> drawn(times.size());
        int wins = 0;
        for (int game = 0; game < botGames; ++game)
            if (const std::uint64_t which = draws.below(botPool); which < times.size()) {
                ++drawn[which];
                ++wins;
            }
        int greedy = 0;
        for (int game = 0; game < greedyGames; ++game)
            greedy += draws.below(greedyPool) <= static_cast<std::uint64_t>(greedyWins);
        std::optional<double> median;
        if (wins > 0) {
            const std::size_t rank = rankAt(static_cast<std::size_t>(wins), 0.5);
            std::size_t seen = 0;
            std::size_t at = 0;
            // Finds the median from the counts without listing the drawn times, which works
            // because `times` is sorted. Counts of 2, 0, 3 make 5 wins and rank 2: the walk passes
            // the first two and stops at the third. The counts add up to `wins`, which is above
            // the rank, so it stops within the list.
            while (seen + static_cast<std::size_t>(drawn[at]) <= rank)
                seen += static_cast<std::size_t>(drawn[at++]);
            median = static_cast<double>(times[at]) / 1000.0;
        }
        const auto slot = static_cast<std::size_t>(drawing);
        rates[slot] = static_cast<double>(wins) / botGames;
        scores[slot] = scoreOf(static_cast<double>(greedy) / greedyGames, rates[slot], median);
    };
    playAll(kDrawings, threads, draw);
    return { standardDeviation(scores), standardDeviation(rates) };
}

PlayTest playLevel(const rules::Board& board, const PlayOptions& options)
{
    PlayTest test;
    test.seed = options.seed;
    test.gamesAsked = options.games;
    // Both bots' games in turn, so a run stopped early has played as many of each.
    const int jobs = 2 * options.games;
    // Sized before the jobs start, so they can fill their own elements without the vector moving.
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
    std::vector<std::int64_t> botWinTimes, greedyWinTimes;
    test.planner = figuresOf(outcomes, played, BotKind::Planner, botWinTimes);
    test.greedy = figuresOf(outcomes, played, BotKind::Greedy, greedyWinTimes);
    const Spread spread = spreadOver(
        botWinTimes, test.planner.games, test.greedy.wins, test.greedy.games, options.seed, options.threads);
    test.noise = spread.score;
    test.winRateNoise = spread.botRate;
    rate(test);
    return test;
}

bool inOrder(const PlayTest& level, const PlayTest& next)
{
    // Noises of 3 and 4 combine to 5, so this level may score up to 10 points above the next.
    return level.score <= next.score + 2 * std::hypot(level.noise, next.noise);
}

} // namespace checker
