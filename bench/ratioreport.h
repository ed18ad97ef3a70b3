#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>

namespace bench {

// Shows the runs as the console reporter does and keeps each benchmark's CPU
// time per iteration (the median when the runs are repeated), so the ratios
// against the floors can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // The table of ratios and targets; returns the number of targets missed.
    int printRatios(std::ostream& out) const;

private:
    // Nanoseconds of CPU per iteration, by benchmark name; -1 when unknown.
    double cpuNs(const std::string& name) const;

    std::map<std::string, double> cpuNs_;
    std::map<std::string, bool> fromMedian_;
};

} // namespace bench
