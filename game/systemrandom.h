#pragma once

#include <random>

#include "game/seams.h"

namespace game {

// A generator seeded once from the system's entropy source. Reseeding from
// the clock before every draw would repeat a draw whenever the clock has not
// moved on; one well-seeded sequence gives each direction its fair chance.
class SystemRandom : public RandomSource {
public:
    SystemRandom()
        : engine_(std::random_device {}())
    {
    }
    double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

private:
    std::mt19937_64 engine_;
};

} // namespace game
