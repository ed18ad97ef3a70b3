#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace robustness {

// What a fuzz target returns for one input: 0 when every rule held; else the
// broken rules go to standard error and the process aborts, so libFuzzer
// keeps the input.
inline int abortOnFindings(const std::vector<std::string>& findings)
{
    if (findings.empty())
        return 0;
    for (const std::string& finding : findings)
        std::fprintf(stderr, "broken: %s\n", finding.c_str());
    std::abort();
}

} // namespace robustness
