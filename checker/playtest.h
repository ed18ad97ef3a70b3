#pragma once

#include <array>
#include <cstdint>
#include <stop_token>
#include <string_view>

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
    // One standard error of the median, from the times around it.
    double medianNoise = 0;
    // Ticks of the player's timer over all games.
    std::int64_t steps = 0;
    // How often the enemy caught the player on each cell.
    std::array<int, board::kCells> catches {};

    double winRate() const { return games ? static_cast<double>(wins) / games : 0; }
};

enum class Difficulty { Leicht, Mittel, Schwer, KaumSchaffbar };
std::string_view difficultyName(Difficulty difficulty);

struct PlayTest {
    std::uint64_t seed = 0;
    // Games asked for each bot; fewer were played when a stop came first.
    int gamesAsked = 0;
    bool stopped = false;
    BotFigures planner;
    BotFigures greedy;
    // The difficulty score from 0 to 100 and its noise (one standard error).
    double score = 0;
    double noise = 0;
    Difficulty difficulty = Difficulty::KaumSchaffbar;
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

// The score and class from the figures, by the rules in the README.
void rate(PlayTest& test);

// Whether a level may come before the next one: not harder by more than
// twice the noise of the two scores together.
bool inOrder(const PlayTest& level, const PlayTest& next);

} // namespace checker
