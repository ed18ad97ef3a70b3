/*
 * Checks the game rules as plain functions on values, without a window or a file: loading a level,
 * steps through a maze, the enemy's random walk and faults in the start cells. Each test fills its
 * board by hand; the movement tests then turn it into a Maze, which the step functions read. Cells
 * are numbered row by row, twelve to a row, from 0 to 119.
 */
#include <gtest/gtest.h>

#include "common/rules/levelload.h"
#include "common/rules/moves.h"
#include "common/rules/startfaults.h"

namespace {

// A level whose first cells are named, the rest missing: each missing field
// repeats the name read last, and a name of no meaning keeps the kind before.
TEST(RulesLevelLoad, RepeatsTheLastNameAndKeepsKindsOfOtherPictures)
{
    levelfile::LevelFields fields;
    fields.names[0] = "wand.bmp";
    fields.names[1] = "stein.bmp";
    fields.names[2] = "Punkt.bmp"; // letter case counts: no dot
    fields.names[3] = "punkt.bmp";
    fields.playerStart = 7;
    rules::Kinds before;
    before[1] = "W";
    before[2] = "H";

    const rules::LoadedLevel level = rules::loadLevel(fields, before);
    EXPECT_EQ(level.tiles[0], "wand.bmp");
    EXPECT_EQ(level.tiles[119], "punkt.bmp");
    EXPECT_EQ(level.kinds[0], "H");
    EXPECT_EQ(level.kinds[1], "W");
    EXPECT_EQ(level.kinds[2], "H");
    EXPECT_EQ(level.kinds[3], "P");
    EXPECT_EQ(level.kinds[119], "P");
    // Cells 3 to 119 repeat punkt.bmp, which makes 119 - 3 + 1 = 117 dots.
    EXPECT_EQ(level.dots, 117);
    EXPECT_EQ(level.player, 7);
    EXPECT_EQ(level.enemy, std::nullopt) << "a failed read keeps the start the figure had";

    // With no name read there is nothing to repeat, so the tiles stay blank and the earlier kinds
    // survive.
    const rules::LoadedLevel none = rules::loadLevel({}, before);
    EXPECT_EQ(none.tiles[0], "");
    EXPECT_EQ(none.kinds, before);
    EXPECT_EQ(none.dots, 0);
    EXPECT_EQ(rules::kindsAfterWin(level.kinds)[3], "W");
}

// The edges of the board stop both figures without wrapping; a wall stops
// the enemy, and a cell of no kind the player alone.
TEST(RulesMaze, EdgesWallsAndCellsOfNoKind)
{
    rules::Kinds kinds;
    kinds.fill("W");
    kinds[13] = "H";
    kinds[14] = "";
    const rules::Maze maze = rules::Maze::of(kinds);
    // 12 opens the second row and 11 ends the first, so plain 12 - 1 or 11 + 1 would land in the
    // neighbouring row.
    EXPECT_EQ(rules::playerStep(maze, 12, rules::kLeft), rules::kNowhere);
    EXPECT_EQ(rules::playerStep(maze, 11, rules::kRight), rules::kNowhere);
    EXPECT_EQ(rules::playerStep(maze, 5, rules::kUp), rules::kNowhere);
    EXPECT_EQ(rules::playerStep(maze, 115, rules::kDown), rules::kNowhere);
    EXPECT_EQ(rules::playerStep(maze, 12, rules::kRight), rules::kNowhere);
    // A blocked enemy step gives back the cell it stands on, where a blocked player step gives
    // kNowhere.
    EXPECT_EQ(rules::enemyStep(maze, 12, rules::kRight), 12);
    EXPECT_EQ(rules::playerStep(maze, 2, rules::kDown), rules::kNowhere);
    EXPECT_EQ(rules::enemyStep(maze, 2, rules::kDown), 14);
    EXPECT_EQ(rules::playerStep(maze, 15, rules::kLeft), rules::kNowhere);
    EXPECT_EQ(rules::playerStep(maze, 15, rules::kUp), 3);
}

TEST(RulesEnemy, ARandomWalkIsThreeStepsOfAQuarterEach)
{
    rules::Kinds kinds;
    kinds.fill("W");
    const rules::Maze maze = rules::Maze::of(kinds);
    EXPECT_EQ(rules::randomWay(0.0), rules::kLeft);
    EXPECT_EQ(rules::randomWay(0.2499), rules::kLeft);
    EXPECT_EQ(rules::randomWay(0.25), rules::kRight);
    EXPECT_EQ(rules::randomWay(0.9999), rules::kDown);
    EXPECT_EQ(rules::randomWay(1.0), rules::kNowhere);
    EXPECT_EQ(rules::randomWay(-0.1), rules::kNowhere);

    rules::Enemy enemy { 0, 54 };
    for (const int way : { rules::kRight, rules::kDown })
        enemy = rules::randomTick(maze, enemy, way);
    EXPECT_EQ(enemy, (rules::Enemy { 2, 67 }));
    // A tick without a way still counts as a step: the enemy stays on 54 + 1 + 12 = 67, but its
    // count moves on to kPursuit.
    enemy = rules::randomTick(maze, enemy, rules::kNowhere);
    EXPECT_EQ(enemy, (rules::Enemy { rules::Enemy::kPursuit, 67 }));
}

// A figure off the board gets that fault alone, as it has no cell whose kind could be judged.
TEST(RulesStarts, OffTheBoardOnAWallOnOneCell)
{
    rules::Kinds kinds;
    kinds.fill("W");
    kinds[3] = "H";
    kinds[4] = "";
    struct Case {
        int player, enemy;
        rules::StartFaults faults;
    };
    // The flags are given by position, so they depend on the order of the fields in StartFaults.
    // Cells 3 and 4 are swapped between two cases: a cell of no kind is a fault for the player but
    // not for the enemy.
    const Case cases[] = {
        { 0, 1, {} },
        { -1, 120, { true, false, true, false, false } },
        { 3, 4, { false, true, false, false, false } },
        { 4, 3, { false, true, false, true, false } },
        { 9, 9, { false, false, false, false, true } },
    };
    for (const Case& c : cases) {
        const rules::StartFaults found = rules::startFaults(kinds, c.player, c.enemy);
        SCOPED_TRACE(std::to_string(c.player) + ", " + std::to_string(c.enemy));
        EXPECT_EQ(found.playerOffBoard, c.faults.playerOffBoard);
        EXPECT_EQ(found.playerCannotMove, c.faults.playerCannotMove);
        EXPECT_EQ(found.enemyOffBoard, c.faults.enemyOffBoard);
        EXPECT_EQ(found.enemyOnWall, c.faults.enemyOnWall);
        EXPECT_EQ(found.sameCell, c.faults.sameCell);
    }
    EXPECT_TRUE(rules::meet(5, 5));
    EXPECT_FALSE(rules::meet(-3, -3)) << "figures off the board meet no one";
}

} // namespace
