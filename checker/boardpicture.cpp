/*
 * Draws a board as lines of one symbol per cell, with a legend of the symbols that occur. Catch
 * counts are first graded into heats 0 to 3 relative to the highest count on the board, then
 * drawBoard picks one mark per cell. The grading and the ranges in the legend both rest on
 * fewestCatchesFor, which keeps digits and legend in agreement.
 */
#include "checker/boardpicture.h"

#include <algorithm>

#include "checker/wording.h"

namespace checker {
namespace {

// Marks are compared by symbol alone, so each symbol must stay unique.
struct Mark {
    char symbol;
    const char* meaning;
};

constexpr Mark kWall { '#', "Wand" };
constexpr Mark kDot { '.', "Punkt" };
constexpr Mark kFloor { '-', "Boden" };
constexpr Mark kNoKind { '?', "Feld ohne Art: nur der Gegner betritt es" };
constexpr Mark kPlayer { 'S', "Start des Spielers" };
constexpr Mark kEnemy { 'G', "Start des Gegners" };
constexpr Mark kUnreachable { 'x', "Punkt, den der Spieler nie erreicht" };
constexpr std::array<Mark, 3> kHeat { { { '1', "dort selten gefangen" }, { '2', "dort oft gefangen" },
    { '3', "dort am häufigsten gefangen" } } };

// The share of the most catches on one cell that each heat needs.
struct Share {
    int numerator;
    int denominator;
};
// Shares must rise from heat to heat, since each range ends just below the next. With at most 9
// catches the heats start at 1, 3 and 6.
constexpr std::array<Share, 3> kHeatShares { { { 1, 10 }, { 1, 3 }, { 2, 3 } } };

// "3 bis 9 Fänge", "1 Fang": the catches that give a cell this heat.
std::string heatRange(int heat, int most)
{
    const int fewest = fewestCatchesFor(heat, most);
    // A heat drawn on the board has at least one count in its range; for an unused one the range
    // can be empty.
    const int last = heat == 3 ? most : fewestCatchesFor(heat + 1, most) - 1;
    return (last > fewest ? std::to_string(fewest) + " bis " : std::string()) + counted(last, "Fang", "Fänge");
}

Mark kindMark(const std::string& kind)
{
    if (kind == rules::kWall)
        return kWall;
    if (kind == rules::kDot)
        return kDot;
    if (kind == rules::kFloor)
        return kFloor;
    return kNoKind;
}

} // namespace

// Takes heats 1 to 3. For heat 3 and a most of 10 it gives (2 * 10 + 2) / 3 = 7. The minimum of 1
// keeps cells without catches cold, even when the whole board has none.
int fewestCatchesFor(int heat, int most)
{
    const Share share = kHeatShares[static_cast<std::size_t>(heat - 1)];
    // Rounded up: at least that share, not about it.
    return std::max(1, (share.numerator * most + share.denominator - 1) / share.denominator);
}

std::array<int, board::kCells> heatLevels(const std::array<int, board::kCells>& catches)
{
    const int most = *std::max_element(catches.begin(), catches.end());
    std::array<int, board::kCells> heat {};
    // Levels are tried upwards, so the highest one reached stays.
    for (int cell = 0; cell < board::kCells; ++cell)
        for (int level = 1; level <= 3; ++level)
            if (catches[cell] >= fewestCatchesFor(level, most))
                heat[cell] = level;
    return heat;
}

std::string heatMeaning(int heat) { return kHeat[static_cast<std::size_t>(heat - 1)].meaning; }

BoardPicture drawBoard(const rules::Kinds& kinds, int player, int enemy, const std::vector<int>& unreachable,
    const std::array<int, board::kCells>& catches)
{
    const std::array<int, board::kCells> heat = heatLevels(catches);
    std::vector<Mark> used;
    BoardPicture picture;
    for (int cell = 0; cell < board::kCells; ++cell) {
        // Later marks replace earlier ones: kind, heat, unreachable, enemy, player. A start
        // therefore hides the heat of its cell, though its catches still count towards the
        // highest.
        Mark mark = kindMark(kinds[cell]);
        if (heat[cell] > 0)
            mark = kHeat[static_cast<std::size_t>(heat[cell] - 1)];
        if (std::find(unreachable.begin(), unreachable.end(), cell) != unreachable.end())
            mark = kUnreachable;
        if (cell == enemy)
            mark = kEnemy;
        if (cell == player)
            mark = kPlayer;
        picture.lines[static_cast<std::size_t>(cell / board::kColumns)] += mark.symbol;
        if (std::none_of(used.begin(), used.end(), [&](const Mark& m) { return m.symbol == mark.symbol; }))
            used.push_back(mark);
    }
    // The legend in a fixed order, whatever cell came first; a heat with the
    // catches that give it on this board.
    const int most = *std::max_element(catches.begin(), catches.end());
    for (const Mark& mark :
        { kPlayer, kEnemy, kWall, kDot, kFloor, kNoKind, kUnreachable, kHeat[2], kHeat[1], kHeat[0] }) {
        if (std::none_of(used.begin(), used.end(), [&](const Mark& m) { return m.symbol == mark.symbol; }))
            continue;
        std::string meaning = mark.meaning;
        // The digit symbol is the heat itself, so '2' - '0' gives 2.
        if (mark.symbol >= '1' && mark.symbol <= '3')
            meaning += " (" + heatRange(mark.symbol - '0', most) + " beider Bots)";
        picture.legend.push_back({ mark.symbol, meaning });
    }
    return picture;
}

} // namespace checker
