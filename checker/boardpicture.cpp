#include "checker/boardpicture.h"

#include <algorithm>

namespace checker {
namespace {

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

std::array<int, board::kCells> heatLevels(const std::array<int, board::kCells>& catches)
{
    const int most = *std::max_element(catches.begin(), catches.end());
    std::array<int, board::kCells> heat {};
    for (int cell = 0; cell < board::kCells; ++cell) {
        const int count = catches[cell];
        heat[cell] = count == 0 ? 0 : 3 * count >= 2 * most ? 3 : 3 * count >= most ? 2 : 10 * count >= most ? 1 : 0;
    }
    return heat;
}

BoardPicture drawBoard(const rules::Kinds& kinds, int player, int enemy, const std::vector<int>& unreachable,
    const std::array<int, board::kCells>& catches)
{
    const std::array<int, board::kCells> heat = heatLevels(catches);
    std::vector<Mark> used;
    BoardPicture picture;
    for (int cell = 0; cell < board::kCells; ++cell) {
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
    // The legend in a fixed order, whatever cell came first.
    for (const Mark& mark :
        { kPlayer, kEnemy, kWall, kDot, kFloor, kNoKind, kUnreachable, kHeat[2], kHeat[1], kHeat[0] })
        if (std::any_of(used.begin(), used.end(), [&](const Mark& m) { return m.symbol == mark.symbol; }))
            picture.legend.push_back({ mark.symbol, mark.meaning });
    return picture;
}

} // namespace checker
