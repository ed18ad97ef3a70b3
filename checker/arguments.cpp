#include "checker/arguments.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace checker {
namespace {

constexpr std::string_view kOpen = "\xE2\x80\x9E";
constexpr std::string_view kClose = "\xE2\x80\x9C";

std::string calledAs(int argc, const char* const* argv)
{
    if (argc > 0 && argv[0] && *argv[0])
        return std::filesystem::path(argv[0]).filename().string();
    return "knabbelcheck";
}

void writeHelp(std::ostream& out, const std::string& name)
{
    out << "Aufruf: " << name << " [OPTION]... LEVEL...\n"
        << "Pr\xC3\xBC"
           "ft Knabbel-Level, wie das Spiel sie liest, und spielt jedes zur Probe mit zwei Bots.\n\n"
        << "      --spiele N      Spiele je Bot und Level, 1 bis " << kMostGames << " (Vorgabe 200)\n"
        << "      --seed S        Startwert der Zufallsz\xC3\xBCge (Vorgabe 1); derselbe gibt dieselben Zahlen\n"
        << "      --daten ORDNER  Bilder aus ORDNER statt aus dem Ordner des Levels\n"
        << "                      (unter einem Level im eigenen Ordner statt aus den mitgelieferten Daten)\n"
        << "      --json          Ausgabe als ein JSON-Dokument\n"
        << "      --kette         die Level sind eine Kette: jedes beginnt mit den Feldern, die das\n"
        << "                      vorige hinterl\xC3\xA4sst; der Bot muss jedes in mindestens der H\xC3\xA4lfte\n"
        << "                      der Spiele gewinnen, und keines darf deutlich schwerer sein als das\n"
        << "                      n\xC3\xA4"
           "chste\n"
        << "  -h, --help          zeigt diese Hilfe und endet\n"
        << "      --version       zeigt die Version und endet\n\n"
        << "Tragen alle LEVEL Namen der Kette des Spiels (Level1.lvl, level2.lvl, ...), kommen sie in\n"
        << "deren Reihenfolge, sonst in der angegebenen.\n\n"
        << "R\xC3\xBC"
           "ckgabewert: 0, wenn jedes Level gewinnbar und in Ordnung ist; 1 bei einem Fehler\n"
        << "in einem Level oder in der Kette; 2, wenn eine Datei sich nicht als Level lesen l\xC3\xA4sst\n"
        << "oder ein Argument nicht stimmt.\n";
}

template<typename Number> std::optional<Number> wholeNumber(std::string_view text, Number least, Number most)
{
    Number value {};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || value < least || value > most)
        return std::nullopt;
    return value;
}

} // namespace

std::variant<Request, int> readArguments(int argc, const char* const* argv, std::ostream& out, std::ostream& err)
{
    const std::string name = calledAs(argc, argv);
    const auto refuse = [&](const std::string& what) {
        err << name << ": " << what << " (" << name << " --help zeigt, was geht)\n";
        return 2;
    };
    const auto shown
        = [&](std::string_view text) { return std::string(kOpen) + std::string(text) + std::string(kClose); };
    Request request;
    bool help = false;
    bool version = false;
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (optionsEnd || arg == "-" || !arg.starts_with("-")) {
            request.levels.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnd = true;
            continue;
        }
        // --spiele=N as well as --spiele N.
        std::optional<std::string_view> value;
        if (const std::size_t equals = arg.find('='); equals != std::string_view::npos && arg.starts_with("--")) {
            value = arg.substr(equals + 1);
            arg = arg.substr(0, equals);
        }
        const bool takesValue = arg == "--spiele" || arg == "--seed" || arg == "--daten";
        if (!takesValue && value)
            return refuse("die Option " + shown(arg) + " nimmt keinen Wert");
        if (takesValue && !value) {
            if (i + 1 >= argc)
                return refuse("die Option " + shown(arg) + " braucht einen Wert");
            value = argv[++i];
        }
        if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--version") {
            version = true;
        } else if (arg == "--json") {
            request.json = true;
        } else if (arg == "--kette") {
            request.chain = true;
        } else if (arg == "--spiele") {
            const std::optional<int> games = wholeNumber(*value, 1, kMostGames);
            if (!games)
                return refuse(
                    "--spiele " + shown(*value) + " ist keine ganze Zahl von 1 bis " + std::to_string(kMostGames));
            request.options.games = *games;
        } else if (arg == "--seed") {
            const std::optional<std::uint64_t> seed
                = wholeNumber(*value, std::uint64_t { 0 }, std::numeric_limits<std::uint64_t>::max());
            if (!seed)
                return refuse("--seed " + shown(*value) + " ist keine ganze Zahl von 0 bis "
                    + std::to_string(std::numeric_limits<std::uint64_t>::max()));
            request.options.seed = *seed;
        } else if (arg == "--daten") {
            std::error_code error;
            if (!std::filesystem::is_directory(std::filesystem::path(*value), error))
                return refuse("--daten " + shown(*value) + " ist kein Ordner");
            request.dataFolder = std::filesystem::path(*value);
        } else {
            return refuse("unbekannte Option " + shown(arg));
        }
    }
    if (help) {
        writeHelp(out, name);
        return 0;
    }
    if (version) {
        out << "Knabbel Levelpr\xC3\xBC"
               "fer "
            << KNABBEL_VERSION << "\n";
        return 0;
    }
    if (request.levels.empty())
        return refuse("kein LEVEL angegeben");
    return request;
}

} // namespace checker
