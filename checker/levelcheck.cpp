#include "levelcheck.h"

#include <charconv>
#include <map>

#include "datafolder.h"
#include "maze.h"
#include "qtpictures.h"
#include "shortestways.h"

namespace checker {
namespace {

bool playerMayEnter(const std::string& name) { return name == "punkt.bmp" || name == "boden.bmp"; }

// The cell kinds a fresh game gives the board: other names set none.
std::array<std::string, board::kCells> kindsOf(const std::array<std::string, board::kCells>& names)
{
    std::array<std::string, board::kCells> kinds;
    for (int i = 0; i < board::kCells; ++i)
        kinds[i] = names[i] == "wand.bmp" ? "H" : names[i] == "punkt.bmp" ? "P" : names[i] == "boden.bmp" ? "W" : "";
    return kinds;
}

void checkPictures(LevelReport& report)
{
    QtPictureLoader loader;
    std::map<std::string, std::vector<int>> cellsOf;
    for (int i = 0; i < board::kCells; ++i)
        cellsOf[report.scan.names[i]].push_back(i);
    if (report.dots > 0)
        cellsOf.try_emplace("boden.bmp");
    for (const auto& [name, cells] : cellsOf) {
        if (loadFromFolder(loader, datafolder::DataFolder(report.dataFolder), name))
            continue;
        report.missingPictures.push_back(cells.empty()
                ? "\"boden.bmp\" fehlt: jeder gefressene Punkt behielte sein Bild"
                : quotedText(name) + " ist kein Bild im Datenordner: " + cellList(cells));
    }
}

void checkStarts(LevelReport& report)
{
    const auto& names = report.scan.names;
    const int player = *report.scan.player;
    const int enemy = *report.scan.enemy;
    if (!board::onBoard(player))
        report.startFaults.push_back("der Spieler startet auf " + std::to_string(player) + ", außerhalb des Bretts");
    else if (!playerMayEnter(names[player]))
        report.startFaults.push_back("der Spieler startet auf " + cellName(player) + " mit " + quotedText(names[player])
            + ", das er nicht betreten darf");
    if (!board::onBoard(enemy))
        report.startFaults.push_back("der Gegner startet auf " + std::to_string(enemy) + ", außerhalb des Bretts");
    else if (names[enemy] == "wand.bmp")
        report.startFaults.push_back("der Gegner startet auf einer Wand, " + cellName(enemy));
    if (player == enemy)
        report.startFaults.push_back("Spieler und Gegner starten auf demselben Feld: das Level beginnt endlos neu");
}

void checkDots(LevelReport& report)
{
    const Maze maze = Maze::fromKinds(kindsOf(report.scan.names));
    const ShortestWays ways(maze, *report.scan.player);
    for (int i = 0; i < board::kCells; ++i) {
        if (report.scan.names[i] != "punkt.bmp")
            continue;
        ++report.dots;
        if (!ways.reaches(i))
            report.unreachableDots.push_back(i);
    }
}

} // namespace

LevelReport checkLevel(const std::filesystem::path& file, const CheckOptions& options)
{
    LevelReport report;
    report.file = file;
    // A bare file name lies in the current folder.
    report.dataFolder = options.dataFolder.empty() ? std::filesystem::absolute(file).parent_path() : options.dataFolder;
    report.scan = scanLevel(file);
    if (!report.readable()) {
        report.faults = report.scan.unreadable;
        return report;
    }
    checkDots(report);
    checkPictures(report);
    checkStarts(report);
    for (const std::string& fault : report.missingPictures)
        report.faults.push_back(fault);
    for (const std::string& fault : report.startFaults)
        report.faults.push_back(fault);
    if (report.dots == 0)
        report.faults.push_back("keine Punkte: das Level endet nie");
    if (!report.unreachableDots.empty())
        report.faults.push_back("unerreichbare Punkte: " + cellList(report.unreachableDots));
    if (report.startFaults.empty() && report.dots > 0 && options.games > 0) {
        report.play = playLevel(file, options.games, options.seed);
        if (report.play->planner.wins == 0)
            report.faults.push_back("der Bot gewinnt keines seiner " + std::to_string(options.games) + " Spiele");
    }
    return report;
}

std::optional<int> chainNumber(const std::filesystem::path& file)
{
    const std::string name = file.filename().string();
    if (name == "Level1.lvl")
        return 1;
    constexpr std::string_view kPrefix = "level";
    constexpr std::string_view kExtension = ".lvl";
    if (name.size() <= kPrefix.size() + kExtension.size() || !name.starts_with(kPrefix) || !name.ends_with(kExtension))
        return std::nullopt;
    const std::string digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kExtension.size());
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.front() == '0' || number < 2)
        return std::nullopt;
    return number;
}

int exitStatus(const std::vector<LevelReport>& reports)
{
    int status = 0;
    for (const LevelReport& report : reports) {
        if (!report.readable())
            return 2;
        if (!report.faults.empty())
            status = 1;
    }
    return status;
}

std::vector<std::string> chainFaults(const std::vector<LevelReport>& reports)
{
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const std::string name = reports[i].file.filename().string();
        if (!reports[i].play) {
            faults.push_back(name + " wurde nicht gespielt");
            continue;
        }
        if (reports[i].play->planner.winRate() < 0.5)
            faults.push_back(name + ": der Bot gewinnt weniger als die Hälfte seiner Spiele");
        if (i + 1 < reports.size() && reports[i + 1].play && !inOrder(*reports[i].play, *reports[i + 1].play))
            faults.push_back(name + " ist schwerer als " + reports[i + 1].file.filename().string());
    }
    return faults;
}

} // namespace checker
