#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "bots.h"
#include "shortestways.h"

namespace checker {
namespace {

// How far ahead the way to a dot is followed, and how many dots are tried.
constexpr std::size_t kLongestWay = 24;
constexpr int kDotsTried = 16;
// Ticks at the end of a way in which some moves must still escape every outcome.
constexpr int kEscapeAfterWay = 24;
// Ticks a wandering enemy's outcomes are followed one by one.
constexpr int kWanderingHorizon = 3;
// Ticks ahead when no dot can be reached safely.
constexpr int kEscapeSearch = 12;

// Every place the enemy may be in, as far as the player can tell.
using Enemies = std::vector<EnemyState>;

int distance(int a, int b) { return std::max(std::abs(column(a) - column(b)), std::abs(row(a) - row(b))); }

int playerAfter(const Maze& maze, int player, int way)
{
    const int next = maze.playerStep[player][way];
    return next == kNowhere ? player : next;
}

// One tick: the player has just moved to `player`; the enemy's tick follows.
// False when some outcome catches the player, either on the enemy's cell at
// the enemy's tick or by the enemy's move, found at the player's next tick.
bool enemyTick(const Maze& maze, int player, const Enemies& before, Enemies& after)
{
    after.clear();
    std::bitset<board::kCells * 4> seen;
    const auto add = [&](EnemyState state) {
        const std::size_t key = static_cast<std::size_t>(state.cell) * 4 + static_cast<std::size_t>(state.walk + 1);
        if (!seen.test(key)) {
            seen.set(key);
            after.push_back(state);
        }
    };
    for (const EnemyState& enemy : before) {
        if (enemy.cell == player)
            return false;
        if (enemy.walk == EnemyState::kPursuit)
            add(pursuitTick(maze, player, enemy));
        else
            for (int way = 0; way < kWays; ++way)
                add(randomTick(maze, enemy, static_cast<Way>(way)));
    }
    return std::none_of(after.begin(), after.end(), [&](const EnemyState& e) { return e.cell == player; });
}

// Once every outcome of the dice hunts again, or they have been followed
// for a few ticks, the player reckons with the nearest outcome alone: it is
// the one that catches first, and one hunting enemy is cheap to follow far.
bool narrow(const Enemies& enemies, int spread)
{
    if (enemies.size() < 2)
        return false;
    return spread >= kWanderingHorizon || std::all_of(enemies.begin(), enemies.end(), [](const EnemyState& e) {
        return e.walk == EnemyState::kPursuit;
    });
}

EnemyState nearestTo(const Enemies& enemies, int player)
{
    return *std::min_element(enemies.begin(), enemies.end(),
        [&](const EnemyState& a, const EnemyState& b) { return distance(a.cell, player) < distance(b.cell, player); });
}

// The most ticks, up to `depth`, that some sequence of moves stays uncaught
// by every outcome. A hunting enemy is one state, met again and again along
// different moves: what was found for it is kept for the rest of the choice.
class Lookahead {
public:
    explicit Lookahead(const Maze& maze)
        : maze_(maze)
    {
        for (auto& row : asked_)
            row.fill(0);
    }

    // `spread` counts the ticks the enemy's outcomes have been many.
    int ticksSurvived(int player, const Enemies& enemies, int depth, int spread = 0)
    {
        if (depth == 0)
            return 0;
        if (narrow(enemies, spread))
            return ticksSurvived(player, Enemies { nearestTo(enemies, player) }, depth, 0);
        const bool allHunting = std::all_of(
            enemies.begin(), enemies.end(), [](const EnemyState& e) { return e.walk == EnemyState::kPursuit; });
        const bool hunting = enemies.size() == 1 && allHunting;
        if (hunting) {
            const int asked = asked_[player][enemies[0].cell];
            const int found = found_[player][enemies[0].cell];
            if (asked >= depth || (asked > 0 && found < asked))
                return std::min(found, depth);
        }
        int best = 0;
        Enemies next;
        std::bitset<board::kCells> tried;
        for (int way = 0; way < kWays && best < depth; ++way) {
            const int moved = playerAfter(maze_, player, way);
            if (tried.test(static_cast<std::size_t>(moved)))
                continue;
            tried.set(static_cast<std::size_t>(moved));
            if (enemyTick(maze_, moved, enemies, next))
                best = std::max(best, 1 + ticksSurvived(moved, next, depth - 1, next.size() > 1 ? spread + 1 : 0));
        }
        if (hunting) {
            asked_[player][enemies[0].cell] = static_cast<std::int8_t>(depth);
            found_[player][enemies[0].cell] = static_cast<std::int8_t>(best);
        }
        return best;
    }

private:
    const Maze& maze_;
    std::array<std::array<std::int8_t, board::kCells>, board::kCells> asked_;
    std::array<std::array<std::int8_t, board::kCells>, board::kCells> found_;
};

bool safeWay(Lookahead& lookahead, const Maze& maze, int player, Enemies enemies, const std::vector<Way>& ways)
{
    Enemies next;
    int spread = 0;
    const std::size_t steps = std::min(ways.size(), kLongestWay);
    for (std::size_t i = 0; i < steps; ++i) {
        player = playerAfter(maze, player, ways[i]);
        if (!enemyTick(maze, player, enemies, next))
            return false;
        enemies.swap(next);
        spread = enemies.size() > 1 ? spread + 1 : 0;
        if (narrow(enemies, spread)) {
            enemies = { nearestTo(enemies, player) };
            spread = 0;
        }
    }
    return lookahead.ticksSurvived(player, enemies, kEscapeAfterWay, spread) == kEscapeAfterWay;
}

int nearestDot(const Maze& maze, int from, const std::array<bool, board::kCells>& dots)
{
    const ShortestWays ways(maze, from);
    for (const int cell : ways.order())
        if (dots[cell])
            return ways.distance(cell);
    return board::kCells;
}

int escape(Lookahead& lookahead, const Situation& now, const Enemies& enemies)
{
    struct Choice {
        int survived;
        int distance;
        int toDot;
        int way;
    };
    std::vector<Choice> choices;
    Enemies next;
    for (int way = 0; way < kWays; ++way) {
        const int moved = playerAfter(now.maze, now.player, way);
        if (!enemyTick(now.maze, moved, enemies, next)) {
            choices.push_back({ 0, 0, 0, way });
            continue;
        }
        int closest = board::kCells;
        for (const EnemyState& enemy : next)
            closest = std::min(closest, distance(moved, enemy.cell));
        choices.push_back({ 1 + lookahead.ticksSurvived(moved, next, kEscapeSearch - 1), closest,
            -nearestDot(now.maze, moved, now.dots), way });
    }
    const auto best = std::max_element(choices.begin(), choices.end(), [](const Choice& a, const Choice& b) {
        return std::tie(a.survived, a.distance, a.toDot) < std::tie(b.survived, b.distance, b.toDot);
    });
    return best->way;
}

} // namespace

int PlannerBot::chooseWay(const Situation& now)
{
    const Enemies enemies { now.enemy };
    Lookahead lookahead(now.maze);
    const ShortestWays ways(now.maze, now.player);
    int tried = 0;
    for (const int cell : ways.order()) {
        if (!now.dots[cell])
            continue;
        if (safeWay(lookahead, now.maze, now.player, enemies, ways.path(cell)))
            return ways.firstWay(cell);
        if (++tried == kDotsTried)
            break;
    }
    return escape(lookahead, now, enemies);
}

} // namespace checker
