#pragma once

#include <random>

#include "kacheldemo/seams.h"

namespace kacheldemo {

// One generator seeded once from the system's entropy source and the
// high-resolution clock. Reseeding from the clock before every draw would
// repeat a draw whenever the clock has not moved on between two cells.
class SystemRandom : public RandomSource {
public:
    SystemRandom();
    double next() override;

private:
    std::mt19937_64 engine_;
};

} // namespace kacheldemo
