/*
 * Reads the shipped level files as raw fields, without the game, and checks that the set is
 * complete and each board can be won. The chain of names is found on disk first and both tests
 * walk it, so a gap in the numbering cuts off the levels after it and shows as a wrong count. The
 * second test checks names and positions, then floods the board from the player's cell and looks
 * for dots the flood missed.
 */
#include <deque>
#include <fstream>

#include <gtest/gtest.h>

#include "common/board.h"
#include "common/datafolder.h"
#include "common/levelreader.h"

namespace {

const std::filesystem::path kShippedData = KNABBEL_DATA_DIR;

struct Level {
    std::array<std::string, board::kCells> names;
    std::optional<std::int16_t> player;
    std::optional<std::int16_t> enemy;
};

Level readLevel(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    levelfile::FieldReader reader(in);
    Level level;
    // The fields are read in file order, tile names before the two positions. A name that cannot
    // be read becomes a text that fails the tile check and shows in its message.
    for (std::string& name : level.names)
        name = reader.readText().value_or("<missing>");
    level.player = reader.readNumber();
    level.enemy = reader.readNumber();
    return level;
}

// The chain the game walks: "Level1.lvl", then level2.lvl and on while they exist.
std::vector<std::string> chain()
{
    std::vector<std::string> names { "Level1.lvl" };
    // With one name held the search is for level2.lvl; with ten, a missing level11.lvl ends it.
    while (datafolder::find(kShippedData, "level" + std::to_string(names.size() + 1) + ".lvl"))
        names.push_back("level" + std::to_string(names.size() + 1) + ".lvl");
    return names;
}

TEST(ShippedLevels, TenInTheChain) { EXPECT_EQ(chain().size(), 10u); }

TEST(ShippedLevels, EveryLevelIsWinnable)
{
    for (const std::string& name : chain()) {
        SCOPED_TRACE(name);
        const Level level = readLevel(kShippedData / name);
        for (const std::string& tile : level.names)
            ASSERT_TRUE(tile == "wand.bmp" || tile == "punkt.bmp" || tile == "boden.bmp") << tile;
        ASSERT_TRUE(level.player && level.enemy);
        ASSERT_TRUE(board::onBoard(*level.player) && board::onBoard(*level.enemy));
        EXPECT_NE(*level.player, *level.enemy);
        EXPECT_NE(level.names[*level.player], "wand.bmp");

        // Every dot must be reachable from the start over dot and floor cells.
        std::array<bool, board::kCells> reached {};
        std::deque<int> open { *level.player };
        reached[*level.player] = true;
        while (!open.empty()) {
            const int cell = open.front();
            open.pop_front();
            const int column = cell % board::kColumns;
            // Sideways steps need the column check, since a step right from the last column would
            // land in the next row. Steps up and down may leave the board; like -1 they rely on
            // onBoard, which is tested before the index is used.
            for (int next : { column > 0 ? cell - 1 : -1, column < board::kColumns - 1 ? cell + 1 : -1,
                     cell - board::kColumns, cell + board::kColumns }) {
                if (board::onBoard(next) && !reached[next] && level.names[next] != "wand.bmp") {
                    reached[next] = true;
                    open.push_back(next);
                }
            }
        }
        int dots = 0;
        for (int cell = 0; cell < board::kCells; ++cell) {
            if (level.names[cell] == "punkt.bmp") {
                ++dots;
                EXPECT_TRUE(reached[cell]) << "dot " << cell << " cannot be reached";
            }
        }
        EXPECT_GT(dots, 0) << "a level without dots can never be won";
    }
}

} // namespace
