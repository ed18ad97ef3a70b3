/*
 * Plays one level in simulated time: each pass of the loop is one tick in which the player moves
 * and then the enemy, with a collision test before each move. Dots and positions are local copies,
 * so the board stays as it was for the next game.
 */
#include "checker/headlessgame.h"

#include "common/rules/moves.h"

namespace checker {

GameOutcome HeadlessGame::play(Bot& bot, std::int64_t limitMs)
{
    const rules::Maze& maze = board_.maze;
    std::array<bool, board::kCells> dots = board_.dots;
    GameOutcome outcome;
    outcome.dotsLeft = board_.dotCount;
    int player = board_.player;
    rules::Enemy enemy { rules::Enemy::kPursuit, static_cast<short>(board_.enemy) };
    int heading = rules::kNowhere;
    const auto caught = [&](std::int64_t now) {
        outcome.end = GameOutcome::End::Caught;
        outcome.milliseconds = now;
        outcome.caughtAt = player;
        return outcome;
    };
    // The limit itself still gets a tick: 180,000 ms at 300 ms each makes 600 passes at most.
    for (std::int64_t now = kTickMs; now <= limitMs; now += kTickMs) {
        if (rules::meet(player, enemy.cell))
            return caught(now);
        ++outcome.steps;
        const int way = bot.chooseWay({ maze, player, enemy, dots });
        // With no key pressed the player keeps the last heading. A wall does not clear it either,
        // so the same way is tried again on the next tick.
        if (way != rules::kNowhere)
            heading = way;
        if (heading != rules::kNowhere && rules::playerStep(maze, player, heading) != rules::kNowhere) {
            player = rules::playerStep(maze, player, heading);
            if (dots[player]) {
                dots[player] = false;
                // The win returns before the second collision test, so a last dot eaten on the
                // enemy's cell still wins.
                if (--outcome.dotsLeft == 0) {
                    outcome.end = GameOutcome::End::Won;
                    outcome.milliseconds = now;
                    return outcome;
                }
            }
        }
        if (onTick)
            onTick({ "TimerMove", now, player, enemy });

        if (rules::meet(player, enemy.cell))
            return caught(now);
        // Read before the move, which may change the mode: onTick must name the timer that fired,
        // not the one due next.
        const bool hunting = enemy.hunts();
        enemy = hunting ? rules::pursuitTick(maze, player, enemy)
                        : rules::randomTick(maze, enemy, rules::randomWay(dice_.next()));
        if (onTick)
            onTick({ hunting ? "GEGNAHH" : "TimerBRUUTZI", now, player, enemy });
    }
    outcome.milliseconds = limitMs;
    return outcome;
}

} // namespace checker
