#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/board.h"

namespace levelfile {

using TileNames = std::array<std::string, board::kCells>;

// One line per tile name, then the two start cells, every line ending in
// CR LF, no byte-order mark.
std::string levelFileBytes(const TileNames& names, std::int16_t playerStart, std::int16_t enemyStart);

// " 17 " for 17, "-3 " for -3: the sign's place, the digits, a blank.
std::string numberLine(std::int16_t value);

// A name that would not read back as itself unquoted (a comma, a line end, a
// leading blank) is written in double quotes; any other name is written byte
// for byte.
std::string nameLine(std::string_view name);

// Whether the line nameLine writes reads back as this very name. Not so for a
// name that opens with a double quote (the reader takes it for a quoted field
// and runs on into the following lines), nor for one that holds a double quote
// and would need quotes. Such a name must not be written.
bool readsBackAsWritten(std::string_view name);

} // namespace levelfile
