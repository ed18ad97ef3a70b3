/*
 * Scans the arguments once and splits the outcome: text goes to out or err, the caller gets the
 * exit status, and nullopt tells it to go on. The first argument that is neither help nor version
 * ends the scan, so out stays empty then.
 */
#include "common/qt/commandline.h"

#include <filesystem>
#include <string>

namespace commandline {
namespace {

bool isHelp(std::string_view argument) { return argument == "--help" || argument == "-h"; }
bool isVersion(std::string_view argument) { return argument == "--version"; }

// The name the program was started by, as a user typed it.
std::string calledAs(int argc, const char* const* argv, const About& about)
{
    // A caller may pass no program name, a null or an empty one; the title stands in.
    // "./bin/knabbel" gives "knabbel".
    if (argc > 0 && argv[0] && *argv[0])
        return std::filesystem::path(argv[0]).filename().string();
    return std::string(about.title);
}

} // namespace

std::optional<int> answer(int argc, const char* const* argv, const About& about, std::ostream& out, std::ostream& err)
{
    if (argc <= 1)
        return std::nullopt;
    const std::string name = calledAs(argc, argv, about);
    bool help = false;
    // Every argument is looked at first, so a mistyped one is told even next to --help.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (isHelp(argument)) {
            help = true;
        } else if (!isVersion(argument)) {
            err << name << ": " << (argument.rfind('-', 0) == 0 ? "unbekannte Option" : "unerwartetes Argument")
                << " \xE2\x80\x9E" << argument << "\xE2\x80\x9C (" << name << " --help zeigt, was geht)\n";
            return 2;
        }
    }
    // Help wins in either order: "--version --help" prints the help alone. Without it, every
    // argument was --version.
    if (help)
        out << "Aufruf: " << name << " [--help | --version]\n"
            << about.summary << "\n\n"
            << "  -h, --help     zeigt diese Hilfe und endet\n"
            << "      --version  zeigt die Version und endet\n\n"
            << "Ohne Argument \xC3\xB6"
               "ffnet sich das Fenster.\n"
            << about.files << '\n';
    else
        out << about.title << ' ' << KNABBEL_VERSION << '\n';
    return 0;
}

} // namespace commandline
