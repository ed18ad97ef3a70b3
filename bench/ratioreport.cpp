/*
 * Turns benchmark runs into nanoseconds of CPU per iteration, stored by benchmark name, and prints
 * them as ratios and timer ticks against targets. ReportRuns fills the two maps as results arrive;
 * printRatios reads them through cpuNs, so it has to be called after the benchmarks have run. A
 * measure without a figure does not count as a missed target.
 */
#include "bench/ratioreport.h"

#include <cstdio>

namespace bench {
namespace {

constexpr double kTickTargetNs = 50'000;
// A load decodes each distinct picture file once: half the raw read of the
// 120 files it names, or less.
constexpr double kLevelLoadTarget = 0.5;

std::string line(const char* format, auto... values)
{
    // Anything past 199 characters is cut off, so a longer format or label needs a larger buffer.
    char text[200];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

} // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        if (run.error_occurred)
            continue;
        // Of the aggregates only the median is kept; the mean or deviation would overwrite it
        // under the same run name.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type == Run::RT_Aggregate && !median)
            continue;
        const std::string name = run.run_name.str();
        // A single run stands until the median of repeated runs arrives.
        if (!median && fromMedian_[name])
            continue;
        // The adjusted time is per iteration in the run's own unit, and the multiplier is how many
        // of that unit make a second: 2.5 ms gives 2.5 * 1e9 / 1e3 = 2,500,000 ns.
        cpuNs_[name] = run.GetAdjustedCPUTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        fromMedian_[name] = median;
    }
    ConsoleReporter::ReportRuns(runs);
}

double RatioReporter::cpuNs(const std::string& name) const
{
    const auto it = cpuNs_.find(name);
    return it == cpuNs_.end() ? -1 : it->second;
}

int RatioReporter::printRatios(std::ostream& out) const
{
    int missed = 0;
    out << "\nCPU time against the floor measured in the same run\n";
    out << line("%-34s %12s %12s %8s %8s  %s\n", "measure", "value", "floor", "ratio", "target", "met");
    const auto ratio
        = [&](const std::string& label, const std::string& subject, const std::string& floor, double target) {
              const double value = cpuNs(subject);
              const double base = cpuNs(floor);
              // An unknown time is -1, and a base of zero could not be divided by.
              if (value < 0 || base <= 0) {
                  out << line("%-34s %12s\n", label.c_str(), "not run");
                  return;
              }
              const double r = value / base;
              // A target of 0 means there is none: the ratio is printed but cannot be missed.
              const bool met = target <= 0 || r <= target;
              missed += met ? 0 : 1;
              out << line("%-34s %9.1f us %9.1f us %8.2f %8s  %s\n", label.c_str(), value / 1e3, base / 1e3, r,
                  target > 0 ? line("<= %.1f", target).c_str() : "-", target > 0 ? (met ? "yes" : "NO") : "");
          };
    ratio("LevelLoad / raw read of 120 files", "LevelLoad", "RawRead120", kLevelLoadTarget);
    ratio("  120 decodes / raw read", "Decode120", "RawRead120", 0);
    ratio("Lookup of a 1 MB name / short name", "LookUpName/1", "LookUpName/0", 0);
    for (const char* which : { "0", "1", "2" }) {
        const char* label = which[0] == '0' ? "LevelReader shipped / scan"
            : which[0] == '1'               ? "LevelReader 10 MB no line end"
                                            : "LevelReader 10 MB open quote";
        ratio(label, std::string("LevelReader/") + which, std::string("ScanBytes/") + which, 0);
    }

    // Without a PauseOverhead run cpuNs gives -1, which becomes 0 here, so nothing is subtracted.
    const double pause = std::max(0.0, cpuNs("PauseOverhead"));
    out << line("\nOne tick through the window's dispatch up to its repaint request, CPU per tick (the "
                "benchmark's pause of %.2f us subtracted); the paint that follows is shown beside it\n",
        pause / 1e3);
    out << line("%-34s %12s %8s  %-4s %14s\n", "timer tick", "CPU", "target", "met", "with its paint");
    for (const auto& [name, ns] : cpuNs_) {
        if (name.rfind("TimerTick/", 0) != 0 || name.ends_with("_paint"))
            continue;
        const double net = std::max(0.0, ns - pause);
        const bool met = net < kTickTargetNs;
        missed += met ? 0 : 1;
        // A tick without a paint variant shows a dash, and the painted time has no part in the
        // count of missed targets.
        const double painted = cpuNs(name + "_paint");
        out << line("%-34s %9.2f us %8s  %-4s %11s\n", name.substr(10).c_str(), net / 1e3, "< 50 us",
            met ? "yes" : "NO", painted < 0 ? "-" : line("%.2f us", std::max(0.0, painted - pause) / 1e3).c_str());
    }
    return missed;
}

} // namespace bench
