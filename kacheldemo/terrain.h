#pragma once

#include <cstdint>
#include <string_view>

namespace kacheldemo {

// 3 x r + 1 rounded to the nearest integer, halves to the even neighbour, so
// that r in [0, 1) gives 1 to 4 with the chances 1/6, 1/3, 1/3, 1/6.
std::int16_t drawOf(double r);

// 1 is concrete, 2 grass, anything else sand.
std::string_view tileOf(std::int16_t draw);

} // namespace kacheldemo
