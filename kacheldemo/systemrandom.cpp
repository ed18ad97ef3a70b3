#include "kacheldemo/systemrandom.h"

#include <chrono>
#include <cstdint>

namespace kacheldemo {

SystemRandom::SystemRandom()
{
    std::random_device entropy;
    const auto ticks = static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // The clock is mixed in for platforms whose entropy source is weak.
    std::seed_seq seed { entropy(), entropy(), entropy(), entropy(), static_cast<std::uint32_t>(ticks),
        static_cast<std::uint32_t>(ticks >> 32) };
    engine_.seed(seed);
}

double SystemRandom::next()
{
    // The top 53 bits as a fraction: every value a double can hold below 1,
    // and never 1 itself.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

} // namespace kacheldemo
