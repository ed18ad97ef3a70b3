#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board.h"

namespace checker {

// What the game's reader makes of a level file, and what else is odd in it.
struct LevelScan {
    bool opened = false;
    // Fields the reader delivered, of the 122 a level has.
    int fieldsRead = 0;
    // The tile name each cell gets as the game loads it: a missing name
    // repeats the one read last.
    std::array<std::string, board::kCells> names;
    std::optional<std::int16_t> player;
    std::optional<std::int16_t> enemy;
    // Why the file does not read as a level; empty when it does.
    std::vector<std::string> unreadable;
    // Lines whose ends or number differ from what the editor writes, and
    // the lines the editor would write back otherwise after a load and a
    // save (quotes it drops or adds, blanks around a start).
    std::vector<std::string> oddLines;
    std::vector<std::string> rewrites;
};

// A level file is at most 122 names of a file name each; the lines past the
// cap are not looked at (the game's reader stops after its 122 fields anyway).
inline constexpr std::size_t kScanBytes = 256 * 1024;

LevelScan scanLevel(const std::filesystem::path& file);

// "Feld 37 (Zeile 4, Spalte 2)" and, for many cells, a list of them.
std::string cellName(int cell);
std::string cellList(const std::vector<int>& cells);
// A name or field from the file in double quotes; control bytes and bytes
// that are no UTF-8 as \xNN, so any name prints readably.
std::string quotedText(std::string_view text);
// The length of the UTF-8 sequence starting at `at`, 0 when it is none.
std::size_t utf8Length(std::string_view text, std::size_t at);

} // namespace checker
