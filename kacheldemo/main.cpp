/*
 * Answers the command line first and ends there if that gives an exit status; otherwise runs the
 * demo and passes its result to endWithoutExitHandlers().
 */
#include <iostream>

#include "common/qt/application.h"
#include "common/qt/commandline.h"
#include "kacheldemo/run.h"

namespace {

constexpr commandline::About kAbout { "Knabbel Kacheldemo",
    "Die Kacheldemo von Knabbel: ein Gel\xC3\xA4nde aus 4 \xC3\x97 4 zuf\xC3\xA4llig gew\xC3\xA4hlten Kacheln.",
    "Ihre drei Kacheln liest sie aus dem aktuellen Ordner." };

} // namespace

int main(int argc, char* argv[])
{
    if (const std::optional<int> status = commandline::answer(argc, argv, kAbout, std::cout, std::cerr))
        return *status;
    // Named so that it lives on while runDemo() runs.
    startup::Application app(argv[0], { KNABBEL_WINDOW_CLASS, KNABBEL_DESKTOP_ENTRY, "knabbel-kacheldemo" });
    startup::endWithoutExitHandlers(kacheldemo::runDemo());
}
