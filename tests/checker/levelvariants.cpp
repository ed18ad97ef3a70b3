/*
 * Supplies the levels the checker's tests play: shipped files, text drawings turned into level
 * bytes, mirrored copies and small boards built from names. Variants of a level are made by taking
 * its bytes apart with scanLevel, changing names or starts, and writing them again with
 * levelFileBytes.
 */
#include "tests/checker/levelvariants.h"

#include <algorithm>
#include <stdexcept>

#include "checker/levelscan.h"
#include "checker/textlevel.h"
#include "tests/support/tempfolder.h"

// Only level 1 has a capital: 1 gives Level1.lvl, 2 gives level2.lvl.
std::string shippedName(int number) { return number == 1 ? "Level1.lvl" : "level" + std::to_string(number) + ".lvl"; }

std::string shippedBytes(int number) { return readFileBytes(kShippedData / shippedName(number)); }

std::string nearBoundLevel(const std::string& drawing)
{
    std::string error;
    const std::optional<std::string> bytes = checker::levelFromText(readFileBytes(kNearBoundLevels / drawing), error);
    if (!bytes)
        throw std::runtime_error(drawing + ": " + error);
    return *bytes;
}

std::vector<std::string> nearBoundDrawings()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kNearBoundLevels))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting keeps the list the same on each run.
    std::sort(names.begin(), names.end());
    return names;
}

// On 12 columns and 10 rows, cell 13 (row 1, column 1) goes to 22 under LeftRight and to 97 under
// UpDown. Mirroring twice gives the cell back.
int mirrorCell(int cell, Mirror mirror)
{
    int column = rules::column(cell);
    int row = rules::row(cell);
    if (mirror != Mirror::UpDown)
        column = board::kColumns - 1 - column;
    if (mirror != Mirror::LeftRight)
        row = board::kRows - 1 - row;
    return row * board::kColumns + column;
}

// A way turns round only if the mirror flips its axis: kLeft becomes its opposite under LeftRight
// but stays under UpDown.
rules::Way mirrorWay(rules::Way way, Mirror mirror)
{
    const bool across = way == rules::kLeft || way == rules::kRight;
    const bool flips = across ? mirror != Mirror::UpDown : mirror != Mirror::LeftRight;
    return flips ? rules::opposite(way) : way;
}

// The bytes must hold both starts, as they are dereferenced here.
std::string mirroredLevel(std::string_view bytes, Mirror mirror)
{
    const checker::LevelScan scan = checker::scanLevel(bytes);
    levelfile::TileNames names;
    for (int cell = 0; cell < board::kCells; ++cell)
        names[mirrorCell(cell, mirror)] = scan.names[cell];
    return levelfile::levelFileBytes(names, static_cast<std::int16_t>(mirrorCell(*scan.player, mirror)),
        static_cast<std::int16_t>(mirrorCell(*scan.enemy, mirror)));
}

rules::Board boardOf(std::string_view bytes, const rules::Kinds& before)
{
    const checker::LevelScan scan = checker::scanLevel(bytes);
    return rules::Board::of(rules::kindsAfterLoad(scan.names, before), *scan.player, *scan.enemy);
}

// Cells must lie on the board; naming one twice changes nothing.
levelfile::TileNames floorWithDots(std::initializer_list<int> dots)
{
    levelfile::TileNames names;
    names.fill("boden.bmp");
    for (const int cell : dots)
        names[cell] = "punkt.bmp";
    return names;
}

std::string level1StartingOnADot()
{
    const checker::LevelScan scan = checker::scanLevel(shippedBytes(1));
    levelfile::TileNames names = scan.names;
    names[*scan.player] = "punkt.bmp";
    return levelfile::levelFileBytes(names, *scan.player, *scan.enemy);
}
