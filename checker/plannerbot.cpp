#include "checker/plannerbot.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <tuple>
#include <vector>

#include "checker/shortestways.h"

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
using Enemies = std::vector<rules::Enemy>;
using EnemyView = std::span<const rules::Enemy>;

int distance(int a, int b)
{
    return std::max(std::abs(rules::column(a) - rules::column(b)), std::abs(rules::row(a) - rules::row(b)));
}

int playerAfter(const rules::Maze& maze, int player, int way)
{
    const int next = maze.playerStep[player][way];
    return next == rules::kNowhere ? player : next;
}

bool hunting(const rules::Enemy& enemy) { return enemy.walk == rules::Enemy::kPursuit; }

// One tick: the player has just moved to `player`; the enemy's tick follows.
// False when some outcome catches the player, either on the enemy's cell at
// the enemy's tick or by the enemy's move, found at the player's next tick.
bool enemyTick(const rules::Maze& maze, int player, EnemyView before, Enemies& after)
{
    after.clear();
    std::bitset<board::kCells * 4> seen;
    const auto add = [&](rules::Enemy state) {
        const std::size_t key = static_cast<std::size_t>(state.cell) * 4 + static_cast<std::size_t>(state.walk + 1);
        if (!seen.test(key)) {
            seen.set(key);
            after.push_back(state);
        }
    };
    for (const rules::Enemy& enemy : before) {
        if (enemy.cell == player)
            return false;
        if (hunting(enemy))
            add(rules::pursuitTick(maze, player, enemy));
        else
            for (int way = 0; way < rules::kWays; ++way)
                add(rules::randomTick(maze, enemy, static_cast<rules::Way>(way)));
    }
    return std::none_of(after.begin(), after.end(), [&](const rules::Enemy& e) { return e.cell == player; });
}

// Once every outcome of the dice hunts again, or they have been followed
// for a few ticks, the player reckons with the nearest outcome alone: it is
// the one that catches first, and one hunting enemy is cheap to follow far.
bool narrow(EnemyView enemies, int spread)
{
    if (enemies.size() < 2)
        return false;
    return spread >= kWanderingHorizon || std::all_of(enemies.begin(), enemies.end(), hunting);
}

rules::Enemy nearestTo(EnemyView enemies, int player, const TieBreak& ties)
{
    return *std::min_element(enemies.begin(), enemies.end(), [&](const rules::Enemy& a, const rules::Enemy& b) {
        const int da = distance(a.cell, player);
        const int db = distance(b.cell, player);
        if (da != db)
            return da < db;
        if (a.cell != b.cell)
            return ties.prefers(a.cell, b.cell);
        return a.walk < b.walk;
    });
}

// Stepping onto a dot eats it, so a move onto one is 0 steps from a dot;
// staying on the dot the player started on is not.
int stepsToDot(const Situation& now, int moved, const std::array<int, board::kCells>& toDots)
{
    if (moved == now.player && now.dots[moved]) {
        const ShortestWays ways(now.maze, moved, TieBreak::byIndex());
        const int dot = nearestDot(ways, now.dots, TieBreak::byIndex());
        return dot == rules::kNowhere ? board::kCells : ways.distance(dot);
    }
    return toDots[moved] < 0 ? board::kCells : toDots[moved];
}

} // namespace

// The most ticks, up to a depth, that some sequence of moves stays uncaught
// by every outcome. A hunting enemy is one state, met again and again along
// different moves, and from tick to tick: what was found for it is kept.
class PlannerBot::Search {
public:
    Search(const rules::Maze& maze, const TieBreak& ties)
        : maze_(maze)
        , ties_(ties)
        , scratch_(kEscapeAfterWay + 2)
    {
        for (auto& row : asked_)
            row.fill(0);
    }

    const rules::Maze& maze() const { return maze_; }

    // `spread` counts the ticks the enemy's outcomes have been many.
    int ticksSurvived(int player, EnemyView enemies, int depth, int spread = 0)
    {
        if (depth == 0)
            return 0;
        if (narrow(enemies, spread)) {
            const rules::Enemy nearest = nearestTo(enemies, player, ties_);
            return ticksSurvived(player, EnemyView(&nearest, 1), depth, 0);
        }
        const bool alone = enemies.size() == 1 && hunting(enemies[0]);
        if (alone) {
            const int asked = asked_[player][enemies[0].cell];
            const int found = found_[player][enemies[0].cell];
            if (asked >= depth || (asked > 0 && found < asked))
                return std::min(found, depth);
        }
        int best = 0;
        Enemies& next = scratch_[static_cast<std::size_t>(depth)];
        std::bitset<board::kCells> tried;
        for (int way = 0; way < rules::kWays && best < depth; ++way) {
            const int moved = playerAfter(maze_, player, way);
            if (tried.test(static_cast<std::size_t>(moved)))
                continue;
            tried.set(static_cast<std::size_t>(moved));
            if (enemyTick(maze_, moved, enemies, next))
                best = std::max(best, 1 + ticksSurvived(moved, next, depth - 1, next.size() > 1 ? spread + 1 : 0));
        }
        if (alone) {
            asked_[player][enemies[0].cell] = static_cast<std::int8_t>(depth);
            found_[player][enemies[0].cell] = static_cast<std::int8_t>(best);
        }
        return best;
    }

    bool safeWay(int player, rules::Enemy enemy, const std::vector<rules::Way>& ways)
    {
        Enemies enemies { enemy };
        Enemies next;
        int spread = 0;
        const std::size_t steps = std::min(ways.size(), kLongestWay);
        for (std::size_t i = 0; i < steps; ++i) {
            player = playerAfter(maze_, player, ways[i]);
            if (!enemyTick(maze_, player, enemies, next))
                return false;
            enemies.swap(next);
            spread = enemies.size() > 1 ? spread + 1 : 0;
            if (narrow(enemies, spread)) {
                enemies = { nearestTo(enemies, player, ties_) };
                spread = 0;
            }
        }
        return ticksSurvived(player, enemies, kEscapeAfterWay, spread) == kEscapeAfterWay;
    }

    int escape(const Situation& now)
    {
        // How long a move stays uncaught, how far from the enemy and (but
        // only where that leaves a tie) how near a dot it ends.
        struct Choice {
            int survived = 0, distance = 0, toDot = 0;
            int cell = 0;
            int way = 0;
        };
        std::array<Choice, rules::kWays> choices;
        Enemies next;
        const EnemyView enemies(&now.enemy, 1);
        for (int way = 0; way < rules::kWays; ++way) {
            Choice& choice = choices[static_cast<std::size_t>(way)];
            choice.way = way;
            choice.cell = playerAfter(now.maze, now.player, way);
            if (!enemyTick(now.maze, choice.cell, enemies, next))
                continue;
            choice.distance = board::kCells;
            for (const rules::Enemy& enemy : next)
                choice.distance = std::min(choice.distance, distance(choice.cell, enemy.cell));
            choice.survived = 1 + ticksSurvived(choice.cell, next, kEscapeSearch - 1);
        }
        const auto lasting = [](const Choice& c) { return std::tie(c.survived, c.distance); };
        const Choice& longest = *std::max_element(
            choices.begin(), choices.end(), [&](const Choice& a, const Choice& b) { return lasting(a) < lasting(b); });
        // The way to the dots only counts between moves to other cells that last alike.
        const bool even = std::any_of(choices.begin(), choices.end(),
            [&](const Choice& c) { return c.cell != longest.cell && lasting(c) == lasting(longest); });
        if (even) {
            const std::array<int, board::kCells> toDots = stepsToDots(now.maze, now.dots);
            for (Choice& choice : choices)
                choice.toDot = -stepsToDot(now, choice.cell, toDots);
        }
        // Ways that end on one cell are one choice; of the rest, equal ones
        // go by the tie break.
        return std::max_element(choices.begin(), choices.end(), [&](const Choice& a, const Choice& b) {
            const auto ta = std::tie(a.survived, a.distance, a.toDot);
            const auto tb = std::tie(b.survived, b.distance, b.toDot);
            if (ta != tb)
                return ta < tb;
            return a.cell != b.cell && ties_.prefers(b.cell, a.cell);
        })->way;
    }

private:
    const rules::Maze& maze_;
    const TieBreak& ties_;
    std::array<std::array<std::int8_t, board::kCells>, board::kCells> asked_;
    std::array<std::array<std::int8_t, board::kCells>, board::kCells> found_;
    // The outcomes of one tick, one list for each depth of the search.
    std::vector<Enemies> scratch_;
};

PlannerBot::PlannerBot(const TieBreak& ties)
    : ties_(ties)
{
}

PlannerBot::~PlannerBot() = default;

int PlannerBot::chooseWay(const Situation& now)
{
    // What the search found holds for the whole game: it asks only the maze.
    if (!search_ || &search_->maze() != &now.maze)
        search_ = std::make_unique<Search>(now.maze, ties_);
    const ShortestWays ways(now.maze, now.player, ties_);
    int tried = 0;
    for (const int cell : ways.nearestDots(now.dots)) {
        if (search_->safeWay(now.player, now.enemy, ways.path(cell)))
            return ways.firstWay(cell);
        if (++tried == kDotsTried)
            break;
    }
    return search_->escape(now);
}

} // namespace checker
