#include "checker/headlessgame.h"

namespace checker {

GameOutcome HeadlessGame::play(Bot& bot, std::int64_t limitMs)
{
    const Maze& maze = board_.maze;
    std::array<bool, board::kCells> dots = board_.dots;
    GameOutcome outcome;
    outcome.dotsLeft = board_.dotCount;
    int player = board_.player;
    EnemyState enemy { EnemyState::kPursuit, static_cast<short>(board_.enemy) };
    int heading = kNowhere;
    const auto caught = [&](std::int64_t now) {
        outcome.end = GameOutcome::End::Caught;
        outcome.milliseconds = now;
        outcome.caughtAt = player;
        return outcome;
    };
    for (std::int64_t now = kTickMs; now <= limitMs; now += kTickMs) {
        if (player == enemy.cell)
            return caught(now);
        ++outcome.steps;
        const int way = bot.chooseWay({ maze, player, enemy, dots });
        if (way != kNowhere)
            heading = way;
        if (heading != kNowhere && maze.playerStep[player][heading] != kNowhere) {
            player = maze.playerStep[player][heading];
            if (dots[player]) {
                dots[player] = false;
                if (--outcome.dotsLeft == 0) {
                    outcome.end = GameOutcome::End::Won;
                    outcome.milliseconds = now;
                    return outcome;
                }
            }
        }
        if (onTick)
            onTick({ "TimerMove", now, player, enemy });

        if (player == enemy.cell)
            return caught(now);
        const bool hunting = enemy.walk == EnemyState::kPursuit;
        enemy = hunting ? pursuitTick(maze, player, enemy)
                        : randomTick(maze, enemy, static_cast<Way>(static_cast<int>(dice_.next() * 4)));
        if (onTick)
            onTick({ hunting ? "GEGNAHH" : "TimerBRUUTZI", now, player, enemy });
    }
    outcome.milliseconds = limitMs;
    return outcome;
}

} // namespace checker
