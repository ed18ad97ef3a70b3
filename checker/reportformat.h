#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "checker/levelcheck.h"

namespace checker {

// How much of a table a reader shows: a box that draws the board apart
// leaves its picture out and keeps long lists of cells short.
struct TableOptions {
    bool board = true;
    // Lists of more cells than this name their first cells and count the
    // rest (shortenCellLists); 0 names every cell.
    std::size_t cellsNamed = 0;
};

// One table a level, for a person.
void writeTable(std::ostream& out, const LevelReport& report, const TableOptions& options = {});
// All levels as one JSON document, for a program.
void writeJson(std::ostream& out, const std::vector<LevelReport>& reports, const std::vector<std::string>& chain);

} // namespace checker
