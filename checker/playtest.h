#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "bots.h"

namespace checker {

// How one bot fared over its games of a level.
struct BotFigures {
    int games = 0;
    int wins = 0;
    // Time to win in game seconds over the won games; 0 when none was won.
    double medianSeconds = 0;
    double p90Seconds = 0;
    // Ticks of the player's timer over all games.
    std::int64_t steps = 0;

    double winRate() const { return games ? static_cast<double>(wins) / games : 0; }
};

enum class Difficulty { Leicht, Mittel, Schwer, KaumSchaffbar };
std::string_view difficultyName(Difficulty difficulty);

struct PlayTest {
    std::uint64_t seed = 0;
    BotFigures planner;
    BotFigures greedy;
    // The difficulty score from 0 to 100 and its noise (one standard error).
    double score = 0;
    double noise = 0;
    Difficulty difficulty = Difficulty::KaumSchaffbar;
};

// Plays the level `games` times with each bot. Game g of either bot draws
// from its own generator seeded from the seed and g, so every figure can be
// replayed alone and a bot's games do not depend on the other's.
PlayTest playLevel(const std::filesystem::path& levelFile, int games, std::uint64_t seed);

// The seed of game g of a run started with `seed`.
std::uint64_t gameSeed(std::uint64_t seed, int game);

// The score and class from the figures, by the rules in the README.
void rate(PlayTest& test);

// Whether a level may come before the next one: not harder by more than
// twice the noise of the two scores together.
bool inOrder(const PlayTest& level, const PlayTest& next);

} // namespace checker
