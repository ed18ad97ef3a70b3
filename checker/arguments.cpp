/*
 * Turns the command line into a Request, or into the exit status when there is nothing to check.
 * The raw arguments become Latin-1 strings for Qt's parser, and each value is turned back into
 * bytes before it is checked, stored or quoted in a message. Refusals go through one helper that
 * writes a line to the error stream and gives 2. The checks run in a fixed order: syntax, option
 * values, help, version, then the presence of a level, so the first problem found is the only one
 * told.
 */
#include "checker/arguments.h"

#include <QCommandLineParser>

#include <charconv>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace checker {
namespace {

constexpr std::string_view kOpen = "\xE2\x80\x9E";
constexpr std::string_view kClose = "\xE2\x80\x9C";

// The name for messages and help is the file name alone, so a call as /usr/bin/knabbelcheck shows
// knabbelcheck. A caller may pass no arguments, or a null or empty first one; the fixed name
// stands in then.
std::string calledAs(int argc, const char* const* argv)
{
    if (argc > 0 && argv[0] && *argv[0])
        return std::filesystem::path(argv[0]).filename().string();
    return "knabbelcheck";
}

void writeHelp(std::ostream& out, const std::string& name)
{
    // A hex escape swallows every hex digit after it, so a literal is split where the next letter
    // is one of a to f, as in "ft" here. The default values are plain text and have to be kept in
    // step with CheckOptions, while the upper limit comes from kMostGames.
    out << "Aufruf: " << name << " [OPTION]... LEVEL...\n"
        << "Pr\xC3\xBC"
           "ft Knabbel-Level, wie das Spiel sie liest, und spielt jedes zur Probe mit zwei Bots.\n\n"
        << "      --spiele N      Spiele je Bot und Level, 1 bis " << kMostGames << " (Vorgabe 200)\n"
        << "      --startwert S   Startwert der Zufallsz\xC3\xBCge (Vorgabe 1); derselbe gibt dieselben Zahlen\n"
        << "      --seed S        wie --startwert\n"
        << "      --daten ORDNER  Bilder nur aus ORDNER (unter einem Level im eigenen Ordner\n"
        << "                      aus diesem und ORDNER statt der mitgelieferten Daten)\n"
        << "      --json          Ausgabe als ein JSON-Dokument\n"
        << "      --kette         die Level sind eine Kette: jedes beginnt mit den Feldern, die das\n"
        << "                      vorige hinterl\xC3\xA4sst; keines darf der Bot deutlich seltener als in\n"
        << "                      der H\xC3\xA4lfte der Spiele gewinnen, und keines darf deutlich schwerer\n"
        << "                      sein als das n\xC3\xA4"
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

// The whole text must be the number: from_chars stops at the first character that does not fit, so
// "12x" ends early and is refused, as are "", " 5" and "+5". A number too large for the type gives
// an error instead of wrapping, and a minus sign is an error for an unsigned type.
template<typename Number> std::optional<Number> wholeNumber(std::string_view text, Number least, Number most)
{
    Number value {};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || value < least || value > most)
        return std::nullopt;
    return value;
}

// Arguments are bytes: Latin-1 carries every byte through the parser and back
// unchanged, a file name that is no UTF-8 included, and the options are ASCII.
QString fromBytes(std::string_view bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
std::string toBytes(const QString& text) { return text.toLatin1().toStdString(); }

// Why the parser refused the arguments, named as the user wrote them: an
// unknown option, a value given to an option that takes none, or an option
// whose value is missing at the end.
std::string refusal(const QCommandLineParser& parser, const QStringList& arguments,
    const std::vector<QCommandLineOption>& options, const std::function<std::string(std::string_view)>& shown)
{
    // An option takes a value exactly when it was declared with a value name.
    const auto takesValue = [&](const QString& name) {
        for (const QCommandLineOption& option : options)
            if (option.names().contains(name))
                return !option.valueName().isEmpty();
        return false;
    };
    const QStringList unknown = parser.unknownOptionNames();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // What follows a bare "--" is a level name even if it starts with a dash.
        if (argument == QLatin1String("--"))
            break;
        if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-"))
            continue;
        // For "--foo=3" the written form is "--foo" and the name "foo"; messages show the first,
        // lookups need the second.
        const QString written = argument.section(QLatin1Char('='), 0, 0);
        const QString name = written.mid(written.startsWith(QLatin1String("--")) ? 2 : 1);
        if (unknown.contains(name))
            return "unbekannte Option " + shown(toBytes(written));
        // The two checks on values wait until no option is unknown, so an unknown one is always
        // the fault that gets named. "--json=1" ends here.
        if (unknown.isEmpty() && argument.contains(QLatin1Char('=')) && !takesValue(name))
            return "die Option " + shown(toBytes(written)) + " nimmt keinen Wert";
        // An option takes the next argument as its value, so the value can only be missing when
        // the option comes last, as in "a.lvl --spiele".
        if (unknown.isEmpty() && i + 1 == arguments.size() && !argument.contains(QLatin1Char('=')) && takesValue(name))
            return "die Option " + shown(toBytes(written)) + " braucht einen Wert";
    }
    return "unbekannte Option " + shown(toBytes(unknown.value(0)));
}

} // namespace

std::variant<Request, int> readArguments(int argc, const char* const* argv, std::ostream& out, std::ostream& err)
{
    const std::string name = calledAs(argc, argv);
    // The returned 2 becomes the int alternative of the result, so a caller can return the refusal
    // directly.
    const auto refuse = [&](const std::string& what) {
        err << name << ": " << what << " (" << name << " --help zeigt, was geht)\n";
        return 2;
    };
    const auto shown
        = [&](std::string_view text) { return std::string(kOpen) + std::string(text) + std::string(kClose); };

    // The help and every message are the program's own, in German.
    const QCommandLineOption games(QStringLiteral("spiele"), QString(), QStringLiteral("N"));
    const QCommandLineOption seed(
        QStringList { QStringLiteral("startwert"), QStringLiteral("seed") }, QString(), QStringLiteral("S"));
    const QCommandLineOption data(QStringLiteral("daten"), QString(), QStringLiteral("ORDNER"));
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption chain(QStringLiteral("kette"));
    const QCommandLineOption help(QStringList { QStringLiteral("h"), QStringLiteral("help") });
    const QCommandLineOption version(QStringLiteral("version"));
    // This list feeds both the parser and refusal(), so a new option must be added here to be
    // accepted and explained correctly.
    const std::vector<QCommandLineOption> options { games, seed, data, json, chain, help, version };
    QCommandLineParser parser;
    // "-abc" is one option named as written, not three.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const QCommandLineOption& option : options)
        parser.addOption(option);
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << fromBytes(argv[i] ? argv[i] : "");
    // The parser takes the first entry as the program name and needs it even when argc is 0.
    if (arguments.isEmpty())
        arguments << QStringLiteral("knabbelcheck");
    // parse() only reports failure, whereas process() would print its own message and end the
    // program.
    if (!parser.parse(arguments))
        return refuse(refusal(parser, arguments, options, shown));

    Request request;
    // Each occurrence is checked and the last one counts: "--spiele 5 --spiele 10" plays 10 games,
    // but "--spiele 0 --spiele 10" is refused.
    for (const QString& value : parser.values(games)) {
        const std::optional<int> number = wholeNumber(toBytes(value), 1, kMostGames);
        if (!number)
            return refuse(
                "--spiele " + shown(toBytes(value)) + " ist keine ganze Zahl von 1 bis " + std::to_string(kMostGames));
        request.options.games = *number;
    }
    // Each value goes with the name it was given under, German or English.
    QStringList seedNames;
    // The names found keep the order and repeats of the command line, so they line up with the
    // values: "--seed 5 --startwert x" gives seed, startwert beside 5, x, and the refusal names
    // --startwert.
    for (const QString& given : parser.optionNames())
        if (seed.names().contains(given))
            seedNames << given;
    const QStringList seeds = parser.values(seed);
    for (qsizetype i = 0; i < seeds.size(); ++i) {
        const std::optional<std::uint64_t> number
            = wholeNumber(toBytes(seeds[i]), std::uint64_t { 0 }, std::numeric_limits<std::uint64_t>::max());
        if (!number)
            return refuse("--" + toBytes(seedNames.value(i, seed.names().front())) + " " + shown(toBytes(seeds[i]))
                + " ist keine ganze Zahl von 0 bis " + std::to_string(std::numeric_limits<std::uint64_t>::max()));
        request.options.seed = *number;
    }
    for (const QString& value : parser.values(data)) {
        const std::filesystem::path folder(toBytes(value));
        std::error_code error;
        // The error code keeps a missing or unreadable path from throwing; it is refused like any
        // path that is no folder.
        if (!std::filesystem::is_directory(folder, error))
            return refuse("--daten " + shown(toBytes(value)) + " ist kein Ordner");
        request.dataFolder = folder;
    }
    request.json = parser.isSet(json);
    request.chain = parser.isSet(chain);
    // Help and version come before the check for levels, so they work without one, but after the
    // option values: "--spiele 0 --help" is still refused.
    if (parser.isSet(help)) {
        writeHelp(out, name);
        return 0;
    }
    if (parser.isSet(version)) {
        out << "Knabbel Levelpr\xC3\xBC"
               "fer "
            << KNABBEL_VERSION << "\n";
        return 0;
    }
    for (const QString& level : parser.positionalArguments())
        request.levels.emplace_back(toBytes(level));
    if (request.levels.empty())
        return refuse("kein LEVEL angegeben");
    return request;
}

} // namespace checker
