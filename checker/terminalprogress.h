#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

namespace checker {

// How far the games of a long run have got, on one line of a terminal that
// is written over in place: nothing while the run is younger than a second
// (a short run ends before anyone waits), then at most ten times a second;
// the line is cleared before the level's table is written.
class TerminalProgress {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // The run begins now.
    explicit TerminalProgress(std::ostream& out, Clock now = std::chrono::steady_clock::now);

    void beginLevel(const std::string& file);
    // From the playing threads, one call at a time (see Progress).
    void tell(int done, int all);
    void endLevel();

private:
    std::ostream& out_;
    Clock now_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point shown_;
    std::string level_;
    // Bytes of the line on the terminal; 0 when none is shown.
    std::size_t width_ = 0;
};

} // namespace checker
