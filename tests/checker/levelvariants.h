#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/levelwriter.h"
#include "common/rules/levelload.h"
#include "common/rules/maze.h"

// Shipped levels, their mirror images and small boards for the checker's tests.

inline const std::filesystem::path kShippedData = KNABBEL_DATA_DIR;

inline const std::filesystem::path kNearBoundLevels = KNABBEL_NEAR_BOUND_LEVELS;

// "Level1.lvl", "level2.lvl", ...
std::string shippedName(int number);
std::string shippedBytes(int number);
// The level drawn in tests/checker/nearbound, as the editor would save it:
// boards whose figures lie near a class bound.
std::string nearBoundLevel(const std::string& drawing);
std::vector<std::string> nearBoundDrawings();

// The mirror images under which the game's rules play alike: pursuit and the
// random walk treat both ways along an axis the same.
enum class Mirror { LeftRight, UpDown, Both };
int mirrorCell(int cell, Mirror mirror);
rules::Way mirrorWay(rules::Way way, Mirror mirror);
// The level with every cell and both starts mirrored.
std::string mirroredLevel(std::string_view bytes, Mirror mirror);

// The board as play begins on the level, after the kinds the level before left.
rules::Board boardOf(std::string_view bytes, const rules::Kinds& before = {});

// Floor everywhere, a dot on each given cell.
levelfile::TileNames floorWithDots(std::initializer_list<int> dots);
// Shipped Level1.lvl with its start cell made a dot.
std::string level1StartingOnADot();
