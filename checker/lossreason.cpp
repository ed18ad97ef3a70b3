/*
 * Explains lost games by trying causes in a fixed order and returning the first that fits: dots
 * out of reach, the enemy's start, time running out, and last the cell of most catches. The
 * board's own causes come before the bot's figures. Passages are found by comparing the ways
 * through the maze with and without one cell.
 */
#include "checker/lossreason.h"

#include <algorithm>
#include <cstdlib>

#include "checker/headlessgame.h"
#include "checker/shortestways.h"
#include "checker/wording.h"

namespace checker {
namespace {

// The dots the player can no longer reach once the cell is closed to it.
int dotsBehind(const rules::Board& board, int cell)
{
    rules::Maze closed = board.maze;
    // Only steps onto the cell are closed, in a copy of the maze; steps off it stay. If the player
    // starts on that cell, it can still leave.
    for (int from = 0; from < board::kCells; ++from)
        for (short& to : closed.playerStep[from])
            if (to == cell)
                to = rules::kNowhere;
    const ShortestWays open(board.maze, board.player, TieBreak::byIndex());
    const ShortestWays shut(closed, board.player, TieBreak::byIndex());
    int behind = 0;
    for (int i = 0; i < board::kCells; ++i)
        behind += i != cell && board.dots[i] && open.reaches(i) && !shut.reaches(i);
    return behind;
}

// Diagonal neighbours and the same cell count too. With twelve columns, cells 0 and 13 are beside
// each other, while 11 and 12 are not, as they lie at opposite ends of two rows.
bool beside(int a, int b)
{
    return std::abs(rules::column(a) - rules::column(b)) <= 1 && std::abs(rules::row(a) - rules::row(b)) <= 1;
}

} // namespace

std::string lossReason(const rules::Board& board, const PlayTest& play)
{
    const BotFigures& bot = play.planner;
    const int lost = bot.games - bot.wins;
    if (lost == 0)
        return {};
    const ShortestWays ways(board.maze, board.player, TieBreak::byIndex());
    int unreachable = 0;
    for (int i = 0; i < board::kCells; ++i)
        unreachable += board.dots[i] && !ways.reaches(i);
    if (unreachable > 0)
        return counted(unreachable, "Punkt ist", "Punkte sind") + " vom Start aus unerreichbar";
    if (const int behind = dotsBehind(board, board.enemy); behind > 0)
        return "der Gegner startet im einzigen Durchgang zu " + counted(behind, "Punkt", "Punkten") + ", "
            + cellName(board.enemy);
    if (beside(board.player, board.enemy))
        return "der Gegner startet neben dem Spieler";
    // More games out of time than caught means at least one, so the mean below never divides by
    // zero: 9 dots left over 6 games give 1.5.
    if (bot.outOfTime > bot.caught)
        return counted(bot.outOfTime, "Spiel", "Spiele") + " ohne Sieg nach " + std::to_string(kGameLimitSeconds)
            + " s: der Bot findet keinen sicheren Weg zu den letzten Punkten (im Mittel "
            + decimal(static_cast<double>(bot.dotsLeftAtTimeOut) / bot.outOfTime, 1) + " übrig)";
    // Of cells with equally many catches, max_element gives the one with the lowest index.
    const auto most = std::max_element(bot.catches.begin(), bot.catches.end());
    const int cell = static_cast<int>(most - bot.catches.begin());
    // The bot's own catches: the board's shades add the greedy bot's.
    std::string reason = "der Bot wurde am häufigsten auf " + cellName(cell) + " gefangen: " + std::to_string(*most)
        + " von " + counted(bot.caught, "Fang", "Fängen");
    if (const int behind = dotsBehind(board, cell); behind > 0)
        reason += ", dem einzigen Durchgang zu " + counted(behind, "Punkt", "Punkten");
    return reason;
}

} // namespace checker
