#include "checker/plannerbot.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cstdlib>
#include <optional>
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
    const rules::Enemy* best = &enemies[0];
    int bestDistance = distance(best->cell, player);
    for (const rules::Enemy& enemy : enemies.subspan(1)) {
        const int d = distance(enemy.cell, player);
        const bool nearer = d < bestDistance
            || (d == bestDistance
                && (enemy.cell != best->cell ? ties.prefers(enemy.cell, best->cell) : enemy.walk < best->walk));
        if (nearer) {
            best = &enemy;
            bestDistance = d;
        }
    }
    return *best;
}

// Stepping onto a dot eats it, so a move onto one is 0 steps from a dot;
// staying on the dot the player started on is not.
int stepsToDot(
    const Situation& now, const Distances& distances, int moved, const std::array<int, board::kCells>& toDots)
{
    if (moved == now.player && now.dots[moved]) {
        const ShortestWays ways(now.maze, distances, moved, TieBreak::byIndex());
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
    Search(const rules::Maze& maze, const TieBreak& ties, const Distances& distances)
        : maze_(maze)
        , ties_(ties)
        , distances_(distances)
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

    // Begins the look at the dots of one tick.
    void nextTick() { ++tick_; }

    // Whether the way onto the cell is safe from the enemy as it now stands.
    // The ways onto all dots form one tree, so within a tick each step of it
    // is followed once, whichever dot's way comes by it first.
    bool safeWay(const ShortestWays& ways, rules::Enemy enemy, int cell)
    {
        if (cell == ways.from())
            return safeSteps(cell, enemy, ways.path(cell));
        // The way's cell as far as it is followed, then its cells back to the
        // last one already followed this tick (all before that one were safe).
        int end = cell;
        for (int depth = ways.distance(cell); depth > static_cast<int>(kLongestWay); --depth)
            end = ways.before(end).cell;
        std::array<int, kLongestWay> fresh;
        std::size_t count = 0;
        int at = end;
        for (; at != ways.from() && steps_[static_cast<std::size_t>(at)].tick != tick_; at = ways.before(at).cell)
            fresh[count++] = at;
        const Step* last = at == ways.from() ? nullptr : &steps_[static_cast<std::size_t>(at)];
        if (last && !last->safe)
            return false;
        while (count > 0) {
            const int player = fresh[--count];
            Step& step = steps_[static_cast<std::size_t>(player)];
            step.tick = tick_;
            step.safe
                = last ? follow(player, last->enemies, last->spread, step) : follow(player, { &enemy, 1 }, 0, step);
            if (!step.safe)
                return false;
            last = &step;
        }
        return ticksSurvived(end, last->enemies, kEscapeAfterWay, last->spread) == kEscapeAfterWay;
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
            // The dots change only as they are eaten.
            if (!toDotsOf_ || *toDotsOf_ != now.dots) {
                toDotsOf_ = now.dots;
                toDots_ = stepsToDots(now.maze, now.dots);
            }
            for (Choice& choice : choices)
                choice.toDot = -stepsToDot(now, distances_, choice.cell, toDots_);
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
    // The enemy's outcomes after one step of a way onto `player`; false when one catches it.
    struct Step {
        unsigned tick = 0;
        bool safe = false;
        int spread = 0;
        Enemies enemies;
    };

    bool follow(int player, EnemyView before, int spread, Step& step)
    {
        if (!enemyTick(maze_, player, before, step.enemies))
            return false;
        step.spread = step.enemies.size() > 1 ? spread + 1 : 0;
        if (narrow(step.enemies, step.spread)) {
            const rules::Enemy nearest = nearestTo(step.enemies, player, ties_);
            step.enemies.assign(1, nearest);
            step.spread = 0;
        }
        return true;
    }

    // A way that is no branch of the tree: off the start and back onto it.
    bool safeSteps(int player, rules::Enemy enemy, const std::vector<rules::Way>& ways)
    {
        Step now { 0, true, 0, { enemy } };
        Step next;
        for (const rules::Way way : ways) {
            player = playerAfter(maze_, player, way);
            if (!follow(player, now.enemies, now.spread, next))
                return false;
            std::swap(now, next);
        }
        return ticksSurvived(player, now.enemies, kEscapeAfterWay, now.spread) == kEscapeAfterWay;
    }

    const rules::Maze& maze_;
    const TieBreak& ties_;
    const Distances& distances_;
    std::array<std::array<std::int8_t, board::kCells>, board::kCells> asked_;
    std::array<std::array<std::int8_t, board::kCells>, board::kCells> found_;
    // The outcomes of one tick, one list for each depth of the search.
    std::vector<Enemies> scratch_;
    // The steps of the ways followed this tick, by the cell they step onto.
    std::array<Step, board::kCells> steps_;
    unsigned tick_ = 0;
    std::optional<std::array<bool, board::kCells>> toDotsOf_;
    std::array<int, board::kCells> toDots_;
};

PlannerBot::PlannerBot(const TieBreak& ties, const Distances& distances)
    : ties_(ties)
    , distances_(distances)
{
}

PlannerBot::~PlannerBot() = default;

int PlannerBot::chooseWay(const Situation& now)
{
    // What the search found holds for the whole game: it asks only the maze.
    if (!search_ || &search_->maze() != &now.maze)
        search_ = std::make_unique<Search>(now.maze, ties_, distances_);
    const ShortestWays ways(now.maze, distances_, now.player, ties_);
    search_->nextTick();
    int tried = 0;
    for (const int cell : ways.nearestDots(now.dots)) {
        if (search_->safeWay(ways, now.enemy, cell))
            return ways.firstWay(cell);
        if (++tried == kDotsTried)
            break;
    }
    return search_->escape(now);
}

} // namespace checker
