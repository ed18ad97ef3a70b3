#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "checker/levelcheck.h"

namespace checker {

// One table a level, for a person.
void writeTable(std::ostream& out, const LevelReport& report);
// All levels as one JSON document, for a program.
void writeJson(std::ostream& out, const std::vector<LevelReport>& reports, const std::vector<std::string>& chain);

} // namespace checker
