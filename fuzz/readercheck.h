#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace robustness {

// The level reader alone, fast enough for millions of inputs: no field longer
// than its cap, the same fields whether read at once or one by one, and a level
// of plain names that the editor writes back reads as itself. Every broken
// rule, in words; empty when all held.
std::vector<std::string> checkReader(std::string_view levelBytes);

} // namespace robustness
