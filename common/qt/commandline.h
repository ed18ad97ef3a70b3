#pragma once

#include <optional>
#include <ostream>
#include <string_view>

// The few options a program started from a terminal understands. Without
// any argument the window opens; the answers are printed before it would.
namespace commandline {

struct About {
    // As the help and the version show it: "Knabbel".
    std::string_view title;
    // One line on what the program is.
    std::string_view summary;
    // A few lines on where it reads and writes its files.
    std::string_view files;
};

// The status to end with when the arguments ask for something other than the
// window: 0 after the help or the version, 2 after an argument it does not
// know (told in one line on err). nullopt when there is no argument.
std::optional<int> answer(int argc, const char* const* argv, const About& about, std::ostream& out, std::ostream& err);

} // namespace commandline
