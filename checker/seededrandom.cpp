#include "checker/seededrandom.h"

namespace checker {

std::uint64_t SeededRandom::nextWord()
{
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

double SeededRandom::next() { return static_cast<double>(nextWord() >> 11) * 0x1.0p-53; }

std::uint64_t SeededRandom::below(std::uint64_t bound)
{
    // Words from the short last stretch of the range would favour the low
    // numbers; they are drawn again.
    const std::uint64_t unfair = (0 - bound) % bound;
    std::uint64_t word = nextWord();
    while (word < unfair)
        word = nextWord();
    return word % bound;
}

std::uint64_t streamSeed(std::uint64_t seed, std::uint64_t stream)
{
    SeededRandom mix(seed ^ (stream * 0xD1B54A32D192ED03ULL));
    return mix.nextWord();
}

} // namespace checker
