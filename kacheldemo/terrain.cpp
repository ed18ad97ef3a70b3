/*
 * Turns a random fraction into a small whole number, and that number into a ground tile's file
 * name.
 */
#include "kacheldemo/terrain.h"

#include <cmath>

namespace kacheldemo {

std::int16_t drawOf(double r)
{
    const double value = 3.0 * r + 1.0;
    const double below = std::floor(value);
    const double fraction = value - below;
    const bool belowIsOdd = std::fmod(below, 2.0) != 0.0;
    // r = 0.5 gives 2.5; below is 2, even, so it stays 2.
    const bool up = fraction > 0.5 || (fraction == 0.5 && belowIsOdd);
    return static_cast<std::int16_t>(up ? below + 1.0 : below);
}

std::string_view tileOf(std::int16_t draw)
{
    switch (draw) {
    case 1:
        return "beton.bmp";
    case 2:
        return "gras.bmp";
    default:
        return "sand.bmp";
    }
}

} // namespace kacheldemo
