#include <sstream>

#include <gtest/gtest.h>

#include "checker/terminalprogress.h"

namespace {

using namespace std::chrono_literals;

// The run's clock, moved on by the test: nothing in the first second, then
// one line written over in place at most every tenth of a second, the last
// count always, and the line gone before the table.
TEST(TerminalProgress, AfterASecondOneLineWrittenOverInPlace)
{
    std::chrono::steady_clock::time_point now;
    std::ostringstream terminal;
    checker::TerminalProgress progress(terminal, [&] { return now; });
    progress.beginLevel("/irgendwo/level9.lvl");
    now += 999ms;
    progress.tell(10, 400);
    progress.endLevel();
    EXPECT_EQ(terminal.str(), "");

    progress.beginLevel("/irgendwo/level10.lvl");
    now += 1ms;
    progress.tell(120, 4000);
    now += 99ms;
    progress.tell(130, 4000);
    now += 1ms;
    progress.tell(140, 4000);
    progress.tell(4000, 4000);
    progress.endLevel();
    const std::string line = "level10.lvl: 140 von 4000 Spielen";
    EXPECT_EQ(terminal.str(),
        "\rlevel10.lvl: 120 von 4000 Spielen\r" + line + "\rlevel10.lvl: 4000 von 4000 Spielen\r"
            + std::string(line.size() + 1, ' ') + "\r");

    // A shorter line covers what the longer one left.
    terminal.str("");
    progress.beginLevel("b.lvl");
    progress.tell(1, 20000);
    progress.beginLevel("a.lvl");
    now += 100ms;
    progress.tell(1, 2);
    EXPECT_EQ(terminal.str(), "\rb.lvl: 1 von 20000 Spielen\ra.lvl: 1 von 2 Spielen    ");
}

} // namespace
