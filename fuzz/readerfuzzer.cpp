#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "readercheck.h"

// Any bytes through the level reader alone: no disk, no window, no play.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto findings = robustness::checkReader(std::string_view(reinterpret_cast<const char*>(data), size));
    if (findings.empty())
        return 0;
    for (const std::string& finding : findings)
        std::fprintf(stderr, "broken: %s\n", finding.c_str());
    std::abort();
}
