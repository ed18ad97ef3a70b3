#pragma once

#include <cstdint>

#include "common/randomsource.h"

namespace checker {

// Uniform values from 0 up to 1 from a fixed generator (splitmix64), the
// same on every machine: a draw is the top 53 bits of a 64-bit word, which a
// double holds exactly.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed)
        : state_(seed)
    {
    }
    double next() override;
    std::uint64_t nextWord();
    // A whole number from 0 up to but excluding `bound`, each equally likely.
    std::uint64_t below(std::uint64_t bound);

private:
    std::uint64_t state_;
};

// A seed of its own for each of several streams drawn from one seed: the
// same seed and stream always give the same generator.
std::uint64_t streamSeed(std::uint64_t seed, std::uint64_t stream);

} // namespace checker
