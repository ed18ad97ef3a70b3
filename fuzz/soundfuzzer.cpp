#include <cstdint>
#include <string_view>

#include "fuzz/findings.h"
#include "fuzz/wavecheck.h"

// Any bytes as the game's sound file, decoded and resampled in memory.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return robustness::abortOnFindings(
        robustness::checkWave(std::string_view(reinterpret_cast<const char*>(data), size)));
}
