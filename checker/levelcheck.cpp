#include "checker/levelcheck.h"

#include <charconv>
#include <map>

#include "checker/lossreason.h"
#include "checker/shortestways.h"
#include "checker/wording.h"
#include "common/qt/qtpictures.h"
#include "common/rules/startfaults.h"

namespace checker {
namespace {

std::string kindName(const std::string& kind)
{
    if (kind == rules::kWall)
        return "einer Wand";
    if (kind.empty())
        return "einem Feld ohne Art";
    return "einem Feld der Art " + quotedText(kind);
}

void checkPictures(LevelReport& report)
{
    QtPictureLoader loader;
    std::map<std::string, std::vector<int>> cellsOf;
    for (int i = 0; i < board::kCells; ++i)
        cellsOf[report.scan.names[i]].push_back(i);
    if (report.dots > 0)
        cellsOf.try_emplace(std::string(rules::kFloorTile));
    for (const auto& [name, cells] : cellsOf) {
        if (loadFromFolder(loader, report.pictures, name))
            continue;
        if (cells.empty()) {
            report.missingPictures.push_back("„boden.bmp“ fehlt: jeder gefressene Punkt behielte sein Bild");
        } else {
            report.missingPictures.push_back(quotedText(name) + " ist kein Bild im Datenordner: " + cellList(cells));
        }
        report.faults.push_back(quotedText(name) + " ist kein Bild im Datenordner");
    }
}

// Where the figures may start: only a start off the board or both on one
// cell keep the bots from playing.
bool checkStarts(LevelReport& report)
{
    const int player = *report.scan.player;
    const int enemy = *report.scan.enemy;
    const rules::StartFaults starts = rules::startFaults(report.kinds, player, enemy);
    const auto fault = [&](const std::string& detail, const std::string& brief, int cell) {
        report.startFaults.push_back(detail);
        report.faults.push_back(brief);
        if (board::onBoard(cell))
            report.faultyStarts.push_back(cell);
    };
    if (starts.playerOffBoard) {
        fault("der Spieler startet auf " + std::to_string(player) + ", außerhalb des Bretts",
            "der Spieler startet außerhalb des Bretts", player);
    } else if (starts.playerCannotMove) {
        const std::string& kind = report.kinds[player];
        fault("der Spieler startet auf " + cellName(player) + ", " + kindName(kind) + ", das er nicht betreten darf",
            "der Spieler startet auf " + kindName(kind), player);
    }
    if (starts.enemyOffBoard) {
        fault("der Gegner startet auf " + std::to_string(enemy) + ", außerhalb des Bretts",
            "der Gegner startet außerhalb des Bretts", enemy);
    } else if (starts.enemyOnWall) {
        fault("der Gegner startet auf einer Wand, " + cellName(enemy), "der Gegner startet auf einer Wand", enemy);
    }
    if (starts.sameCell)
        fault("Spieler und Gegner starten auf demselben Feld, " + cellName(player) + ": das Level beginnt endlos neu",
            "Spieler und Gegner starten auf demselben Feld", rules::kNowhere);
    return !starts.playerOffBoard && !starts.enemyOffBoard && !starts.sameCell;
}

void checkDots(LevelReport& report, const rules::Board& board, bool playerOnBoard)
{
    report.dots = board.dotCount;
    if (report.dots == 0)
        report.faults.push_back("keine Punkte: das Level endet nie");
    const ShortestWays ways(board.maze, playerOnBoard ? board.player : rules::kNowhere, TieBreak::byIndex());
    for (int i = 0; i < board::kCells; ++i)
        if (board.dots[i] && !ways.reaches(i))
            report.unreachableDots.push_back(i);
    if (!report.unreachableDots.empty())
        report.faults.push_back(
            counted(static_cast<long long>(report.unreachableDots.size()), "Punkt ist", "Punkte sind")
            + " vom Start aus unerreichbar");
}

void playTest(LevelReport& report, const rules::Board& board, const CheckOptions& options)
{
    report.play = playLevel(board, options);
    report.lossReason = lossReason(board, *report.play);
    for (int i = 0; i < board::kCells; ++i)
        report.catches[i] = report.play->planner.catches[i] + report.play->greedy.catches[i];
    const BotFigures& bot = report.play->planner;
    if (bot.games > 0 && bot.wins == 0)
        report.faults.push_back(bot.games == 1
                ? "der Bot gewinnt sein einziges Spiel nicht"
                : "der Bot gewinnt keines seiner " + std::to_string(bot.games) + " Spiele");
}

} // namespace

LevelReport checkLevel(std::string_view name, std::string_view bytes, const datafolder::DataFolder& pictures,
    const CheckOptions& options, const rules::Kinds& before)
{
    LevelReport report;
    report.name = std::string(name);
    report.pictures = pictures;
    report.scan = scanLevel(bytes, bytes.size() <= kLevelBytesCap);
    if (!report.readable()) {
        report.faults = report.scan.unreadable;
        return report;
    }
    report.kinds = rules::kindsAfterLoad(report.scan.names, before);
    const bool playable = checkStarts(report);
    const rules::Board board = rules::Board::of(report.kinds, *report.scan.player, *report.scan.enemy);
    checkDots(report, board, board::onBoard(*report.scan.player));
    checkPictures(report);
    if (playable && report.dots > 0 && options.games > 0)
        playTest(report, board, options);
    report.board
        = drawBoard(report.kinds, *report.scan.player, *report.scan.enemy, report.unreachableDots, report.catches);
    return report;
}

LevelReport checkLevelFile(const std::filesystem::path& file, const datafolder::DataFolder& pictures,
    const CheckOptions& options, const rules::Kinds& before)
{
    const LevelBytes level = readLevelBytes(file);
    if (level.status != LevelBytes::Status::Read) {
        LevelReport report;
        report.name = file.string();
        report.pictures = pictures;
        report.status = level.status;
        report.faults.push_back(level.status == LevelBytes::Status::Missing ? "die Datei fehlt"
                : level.status == LevelBytes::Status::NotAFile              ? "keine gewöhnliche Datei"
                                                                            : "die Datei kann nicht gelesen werden");
        return report;
    }
    LevelReport report = checkLevel(file.string(), level.bytes, pictures, options, before);
    if (!level.whole)
        report.scan.oddLines.push_back("länger als " + std::to_string(kLevelBytesCap / 1024)
            + " KB; das Spiel liest nach dem letzten Startfeld nichts mehr");
    return report;
}

rules::Kinds kindsLeftBy(const LevelReport& report, const rules::Kinds& before)
{
    return report.readable() ? rules::kindsAfterWin(report.kinds) : before;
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
        const std::string name = std::filesystem::path(reports[i].name).filename().string();
        if (!reports[i].play) {
            faults.push_back(name + " wurde nicht gespielt");
            continue;
        }
        if (reports[i].play->planner.winRate() < 0.5)
            faults.push_back(name + ": der Bot gewinnt weniger als die Hälfte seiner Spiele");
        if (i + 1 < reports.size() && reports[i + 1].play && !inOrder(*reports[i].play, *reports[i + 1].play))
            faults.push_back(
                name + " ist schwerer als " + std::filesystem::path(reports[i + 1].name).filename().string());
    }
    return faults;
}

} // namespace checker
