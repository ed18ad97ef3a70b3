#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "checker/gamepool.h"
#include "common/rules/levelload.h"
#include "common/rules/maze.h"

namespace checker {

enum class BotKind { Planner, Greedy };

// How one bot fared over its games of a level.
struct BotFigures {
    int games = 0;
    int wins = 0;
    int caught = 0;
    int outOfTime = 0;
    // Dots still on the board when time ran out, over those games.
    std::int64_t dotsLeftAtTimeOut = 0;
    // Time to win in game seconds over the won games; 0 when none was won.
    double medianSeconds = 0;
    double p90Seconds = 0;
    // Ticks of the player's timer over all games.
    std::int64_t steps = 0;
    // How often the enemy caught the player on each cell.
    std::array<int, board::kCells> catches {};

    double winRate() const { return games ? static_cast<double>(wins) / games : 0; }
};

enum class Difficulty { Leicht, Mittel, Schwer, KaumSchaffbar };
std::string_view difficultyName(Difficulty difficulty);

// The classes a level may be in, given the noise of its figures: one, or
// the neighbours either side of a bound the figures do not clear.
struct Classes {
    Difficulty lowest = Difficulty::KaumSchaffbar;
    Difficulty highest = Difficulty::KaumSchaffbar;

    bool single() const { return lowest == highest; }
    bool operator==(const Classes&) const = default;
};
// "mittel", "mittel bis schwer".
std::string difficultyName(Classes classes);

// How far beyond a class bound a figure must lie for the level to be of the
// class on that side alone: so many points (of the score, or percentage
// points of the bot's win rate) and so many times its noise.
inline constexpr double kBoundMargin = 2.0;
inline constexpr double kNoiseMultiple = 2.5;

struct PlayTest {
    std::uint64_t seed = 0;
    // Games asked for each bot; fewer were played when a stop came first.
    int gamesAsked = 0;
    bool stopped = false;
    BotFigures planner;
    BotFigures greedy;
    // The difficulty score from 0 to 100, and its noise: the spread of the
    // score over the games drawn anew from those played (see spreadOver).
    double score = 0;
    double noise = 0;
    // The same spread of the bot's win rate, as a fraction.
    double winRateNoise = 0;
    Classes difficulty;
};

struct PlayOptions {
    int games = 200;
    std::uint64_t seed = 1;
    // 0: one for each core the program may run on.
    unsigned threads = 0;
    Progress progress;
    // Ends the games early; the figures then say so.
    std::stop_token stop;
};

// Plays the level `games` times with each bot. Game g of either bot has its
// own dice and its own tie break, both drawn from the seed, the bot and g, so
// every game can be replayed alone, whatever thread plays it.
PlayTest playLevel(const rules::Board& board, const PlayOptions& options);

struct GameSeeds {
    std::uint64_t dice;
    std::uint64_t ties;
};
GameSeeds gameSeeds(std::uint64_t seed, BotKind bot, int game);

// The score from the figures, and the classes from the score, the bot's win
// rate and their noise, by the rules in the README.
void rate(PlayTest& test);

// The classes of a score and a win rate of the bot, each with its noise:
// a bound is crossed only where the figure lies beyond it by the margin and
// so many times its noise; otherwise both classes beside the bound are named.
Classes classesOf(double score, double noise, double botRate, double botRateNoise);

// The score as the figures give it: the greedy bot's and the bot's win rates
// and the bot's median time to win, none when it never won.
double scoreOf(double greedyRate, double botRate, std::optional<double> medianSeconds);

// What the figures of a run would scatter by from one seed to the next: the
// games are drawn anew, as many as were played, from those played (a
// bootstrap with draws of its own from `seed`), and the score and the bot's
// win rate worked out for each drawing; the spread is their standard
// deviation. Each bot's games are drawn from its own and one more win and
// one more loss, so a rate of 0 or 1 still has some noise. `botWinTimes` are
// the bot's times to win in milliseconds, sorted; `threads` as for the games.
struct Spread {
    double score = 0;
    double botRate = 0;
};
Spread spreadOver(const std::vector<std::int64_t>& botWinTimes, int botGames, int greedyWins, int greedyGames,
    std::uint64_t seed, unsigned threads = 0);

// Whether a level may come before the next one: not harder by more than
// twice the noise of the two scores together.
bool inOrder(const PlayTest& level, const PlayTest& next);

} // namespace checker
