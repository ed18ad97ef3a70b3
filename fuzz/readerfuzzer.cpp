#include <cstdint>
#include <string_view>

#include "fuzz/findings.h"
#include "fuzz/readercheck.h"

// Any bytes through the level reader alone: no disk, no window, no play.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return robustness::abortOnFindings(
        robustness::checkReader(std::string_view(reinterpret_cast<const char*>(data), size)));
}
