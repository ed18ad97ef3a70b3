/*
 * Checks levels and gathers the findings, worded in German, in one LevelReport each. The bytes are
 * scanned into picture names, these and the kinds left by the level before give the cell kinds,
 * and then starts, dots and pictures are checked before the bots play. The steps build on each
 * other: the picture check needs the dot count, the bots need sound starts, and the drawing needs
 * the catches from play. For a chain of levels, kindsLeftBy gives the kinds to hand to the next
 * check, and chainFaults compares neighbouring reports.
 */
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

// The phrases are in the dative, to fit after "startet auf" in the start faults.
std::string kindName(const std::string& kind)
{
    if (kind == rules::kWall)
        return "einer Wand";
    if (kind.empty())
        return "einem Feld ohne Art";
    return "einem Feld der Art " + quotedText(kind);
}

// Why the data folder gives no picture for the name: briefly, and with the
// file it found.
struct PictureProblem {
    // Goes alone into the report's faults; missingPictures gets it together with the detail.
    std::string brief;
    std::string detail;
};

std::optional<PictureProblem> pictureProblem(
    QtPictureLoader& loader, const datafolder::DataFolder& folder, const std::string& name)
{
    // The tests go from the name to the file to its content: only a bare name is searched for, and
    // only a file that was found is loaded.
    if (name.empty())
        return PictureProblem { "ein leerer Name nennt kein Bild", {} };
    if (!datafolder::isBareName(name))
        return PictureProblem { quotedText(name) + " ist kein bloßer Dateiname", {} };
    const std::optional<std::filesystem::path> file = datafolder::find(folder, name);
    if (!file)
        return PictureProblem { quotedText(name) + " fehlt im Datenordner", {} };
    if (!loader.load(*file))
        return PictureProblem { quotedText(name) + " ist kein Bild, das sich laden lässt",
            " (" + file->string() + ")" };
    return std::nullopt;
}

void checkPictures(LevelReport& report)
{
    QtPictureLoader loader;
    // Grouping the cells by name loads each picture once and gives one fault for each bad name,
    // however many cells use it.
    std::map<std::string, std::vector<int>> cellsOf;
    for (int i = 0; i < board::kCells; ++i)
        cellsOf[report.scan.names[i]].push_back(i);
    // An eaten dot turns to floor, so a level with dots needs the floor picture even if no cell
    // names it. try_emplace leaves cells already listed alone; an empty list therefore means that
    // only eaten dots need the picture, and the message below says so.
    if (report.dots > 0)
        cellsOf.try_emplace(std::string(rules::kFloorTile));
    for (const auto& [name, cells] : cellsOf) {
        const std::optional<PictureProblem> problem = pictureProblem(loader, report.pictures, name);
        if (!problem)
            continue;
        report.missingPictures.push_back(problem->brief + problem->detail + ": "
            + (cells.empty() ? "jeder gefressene Punkt behielte sein Bild" : cellList(cells)));
        report.faults.push_back(problem->brief);
    }
}

// Where the figures may start: only a start off the board or both on one
// cell keep the bots from playing.
bool checkStarts(LevelReport& report)
{
    // Both starts are dereferenced without a test, so the report must have been found readable
    // first.
    const int player = *report.scan.player;
    const int enemy = *report.scan.enemy;
    const rules::StartFaults starts = rules::startFaults(report.kinds, player, enemy);
    // Records one fault in both wordings. kNowhere as the cell adds nothing to faultyStarts, for
    // faults that belong to no single cell.
    const auto fault = [&](const std::string& detail, const std::string& brief, int cell) {
        report.startFaults.push_back(detail);
        report.faults.push_back(brief);
        if (board::onBoard(cell))
            report.faultyStarts.push_back(cell);
    };
    // The order matters: a start nobody placed has no position worth judging, and the off-board
    // case must come before the one that uses the start as an index into `kinds`.
    if (report.unplaced.player) {
        fault("der Spieler hat keine Startposition (Setzen → Spielerposition)", "der Spieler hat keine Startposition",
            rules::kNowhere);
    } else if (starts.playerOffBoard) {
        fault("der Spieler startet auf " + std::to_string(player) + ", außerhalb des Bretts",
            "der Spieler startet außerhalb des Bretts", player);
    } else if (starts.playerCannotMove) {
        const std::string& kind = report.kinds[player];
        fault("der Spieler startet auf " + cellName(player) + ", " + kindName(kind) + ", das er nicht betreten darf",
            "der Spieler startet auf " + kindName(kind), player);
    }
    if (report.unplaced.enemy) {
        fault("der Gegner hat keine Startposition (Setzen → Gegnerposition)", "der Gegner hat keine Startposition",
            rules::kNowhere);
    } else if (starts.enemyOffBoard) {
        fault("der Gegner startet auf " + std::to_string(enemy) + ", außerhalb des Bretts",
            "der Gegner startet außerhalb des Bretts", enemy);
    } else if (starts.enemyOnWall) {
        fault("der Gegner startet auf einer Wand, " + cellName(enemy), "der Gegner startet auf einer Wand", enemy);
    }
    // While a start is unplaced its number was chosen by nobody, so finding both on one cell would
    // mean nothing.
    const bool placed = !report.unplaced.player && !report.unplaced.enemy;
    if (placed && starts.sameCell)
        fault("Spieler und Gegner starten auf demselben Feld, " + cellName(player) + ": das Level beginnt endlos neu",
            "Spieler und Gegner starten auf demselben Feld", rules::kNowhere);
    // A start on a wall, or on a cell the player may not enter, is reported above but does not
    // stop the bots from playing.
    return placed && !starts.playerOffBoard && !starts.enemyOffBoard && !starts.sameCell;
}

void checkDots(LevelReport& report, const rules::Board& board, bool playerOnBoard)
{
    report.dots = board.dotCount;
    // Reported before the return below, since a level without dots is at fault wherever the player
    // starts.
    if (report.dots == 0)
        report.faults.push_back("keine Punkte: das Level endet nie");
    // Which dots can be reached depends on a start nobody chose yet.
    if (report.unplaced.player)
        return;
    // A start off the board is passed as kNowhere, so that its number is not taken for a cell.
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
    // The reason is sought as soon as the upper end of the difficulty reaches this grade;
    // chainFaults complains only when the lower end does too.
    if (report.play->difficulty.highest == Difficulty::KaumSchaffbar)
        report.lossReason = lossReason(board, *report.play);
    // The heat on the drawn board counts both bots: 3 catches of the planner and 5 of the greedy
    // bot on a cell make 8.
    for (int i = 0; i < board::kCells; ++i)
        report.catches[i] = report.play->planner.catches[i] + report.play->greedy.catches[i];
    const BotFigures& bot = report.play->planner;
    // Only the planner's failure is a fault; the greedy bot may lose every game. With no games
    // played, zero wins would prove nothing.
    if (bot.games > 0 && bot.wins == 0)
        report.faults.push_back(bot.games == 1
                ? "der Bot gewinnt sein einziges Spiel nicht"
                : "der Bot gewinnt keines seiner " + std::to_string(bot.games) + " Spiele");
}

} // namespace

LevelReport checkLevel(std::string_view name, std::string_view bytes, const datafolder::DataFolder& pictures,
    const CheckOptions& options, const rules::Kinds& before, const rules::UnplacedStarts& unplaced)
{
    LevelReport report;
    report.name = std::string(name);
    report.unplaced = unplaced;
    report.pictures = pictures;
    report.scan = scanLevel(bytes, bytes.size() <= kLevelBytesCap);
    if (!report.readable()) {
        // An unreadable level stops here: its kinds stay unset, and kindsLeftBy passes on those
        // from before it.
        report.faults = report.scan.unreadable;
        return report;
    }
    report.kinds = rules::kindsAfterLoad(report.scan.names, before);
    const bool playable = checkStarts(report);
    const rules::Board board = rules::Board::of(report.kinds, *report.scan.player, *report.scan.enemy);
    checkDots(report, board, board::onBoard(*report.scan.player));
    checkPictures(report);
    // When this is skipped `play` stays empty, which chainFaults reports as a level that was not
    // played.
    if (playable && report.dots > 0 && options.games > 0)
        playTest(report, board, options);
    // Drawn last, because it shows the unreachable dots and the catches gathered above. An
    // unplaced start is passed as kNowhere instead of the number in the file.
    report.board = drawBoard(report.kinds, unplaced.player ? rules::kNowhere : *report.scan.player,
        unplaced.enemy ? rules::kNowhere : *report.scan.enemy, report.unreachableDots, report.catches);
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
    // Noted as an odd line and not as a fault, so excess length alone does not change the exit
    // status.
    if (!level.whole)
        report.scan.oddLines.push_back("länger als " + std::to_string(kLevelBytesCap / 1024)
            + " KB; das Spiel liest nach dem letzten Startfeld nichts mehr");
    return report;
}

rules::Kinds kindsLeftBy(const LevelReport& report, const rules::Kinds& before)
{
    // A readable level is treated as won, whether or not a bot managed it; kindsFromAnUnwonLevel
    // reports where the next level relies on that.
    return report.readable() ? rules::kindsAfterWin(report.kinds) : before;
}

std::optional<int> chainNumber(const std::filesystem::path& file)
{
    // Level 1 alone is spelled with a capital. "level12.lvl" gives 12, while "level1.lvl",
    // "Level2.lvl", "level02.lvl" and "level2a.lvl" give no number.
    const std::string name = file.filename().string();
    if (name == "Level1.lvl")
        return 1;
    constexpr std::string_view kPrefix = "level";
    constexpr std::string_view kExtension = ".lvl";
    // Prefix and extension take 9 characters, so a longer name has at least one between them;
    // digits.front() below relies on that.
    if (name.size() <= kPrefix.size() + kExtension.size() || !name.starts_with(kPrefix) || !name.ends_with(kExtension))
        return std::nullopt;
    const std::string digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kExtension.size());
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // from_chars stops at the first character that is no digit, so the end must be checked as
    // well: "2a" parses as 2 without an error. A number too large for int comes back as an error,
    // and a negative one fails the test for 2.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.front() == '0' || number < 2)
        return std::nullopt;
    return number;
}

int exitStatus(const std::vector<LevelReport>& reports)
{
    int status = 0;
    for (const LevelReport& report : reports) {
        // An unreadable level outranks faults found earlier or later, so the rest need not be
        // looked at: 2 for unreadable, 1 for faults, 0 for neither.
        if (!report.readable())
            return 2;
        if (!report.faults.empty())
            status = 1;
    }
    return status;
}

namespace {

std::string fileName(const LevelReport& report) { return std::filesystem::path(report.name).filename().string(); }

// Must spell names as chainNumber reads them, capital for level 1 included, or gapAfter would look
// for the wrong file.
std::string levelName(int number) { return number == 1 ? "Level1.lvl" : "level" + std::to_string(number) + ".lvl"; }

// Whether the game gets past the level: it must be read, have dots the
// player reaches all of, and be won by the bot now and then.
bool won(const LevelReport& report)
{
    return report.readable() && report.play && report.play->planner.wins > 0 && report.unreachableDots.empty();
}

std::string joined(const std::vector<std::string>& parts)
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : "; ") + part;
    return text;
}

// Where the numbers of the levels given leave a gap, what the game does there.
std::optional<std::string> gapAfter(const LevelReport& level, const LevelReport& next)
{
    const std::optional<int> number = chainNumber(level.name);
    const std::optional<int> following = chainNumber(next.name);
    // Only a jump upwards is a gap: after level 3, level 6 leaves one and level4.lvl is named as
    // missing, while level 4, a repeat or a lower number leaves none.
    if (!number || !following || *following <= *number + 1)
        return std::nullopt;
    const std::string missing = levelName(*number + 1);
    // A level given as a bare file name has no parent path of its own; making it absolute first
    // yields the folder to search.
    const std::filesystem::path folder = std::filesystem::absolute(level.name).parent_path();
    // If the missing level does lie in the folder, the game goes on into a level this chain leaves
    // out; if not, it ends there. Hence two messages.
    if (datafolder::find(folder, missing))
        return missing + " liegt neben " + fileName(level) + ", ist aber nicht in der Kette: das Spiel spielt es vor "
            + fileName(next);
    return "nach " + fileName(level) + " fehlt " + missing + ": dort endet das Spiel, " + fileName(next)
        + " und was folgt spielt es nie";
}

// The cells whose kind the level takes from one the game never gets past.
std::vector<std::string> kindsFromAnUnwonLevel(const LevelReport& level, const LevelReport& before)
{
    std::vector<std::string> faults;
    // Kinds inherited from a level that can be won are in order, and an unreadable level has none
    // to look at.
    if (!level.readable() || won(before))
        return faults;
    for (const auto& [kind, word] : { std::pair { rules::kWall, "Wand" }, std::pair { rules::kDot, "Punkt" },
             std::pair { rules::kFloor, "Boden" } }) {
        std::vector<int> cells;
        // A picture name that stands for no kind leaves the cell what the level before gave it, so
        // a kind found on such a cell is inherited.
        for (int i = 0; i < board::kCells; ++i)
            if (!rules::kindOfTile(level.scan.names[i]) && level.kinds[i] == kind)
                cells.push_back(i);
        if (!cells.empty())
            faults.push_back(fileName(level) + " erbt " + word + " auf " + cellList(cells) + " von " + fileName(before)
                + ", als wäre es gewonnen; doch das Spiel kommt über " + fileName(before) + " nicht hinaus");
    }
    return faults;
}

} // namespace

// Expects the reports in the order of play, as each is compared only with its neighbours. For each
// level the inherited kinds come first, then its own faults, then the gap and the difficulty step
// to the next.
std::vector<std::string> chainFaults(const std::vector<LevelReport>& reports)
{
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const LevelReport& level = reports[i];
        const std::string name = fileName(level);
        if (i > 0) {
            const std::vector<std::string> inherited = kindsFromAnUnwonLevel(level, reports[i - 1]);
            faults.insert(faults.end(), inherited.begin(), inherited.end());
        }
        if (!level.play) {
            faults.push_back(
                name + " wurde nicht gespielt" + (level.faults.empty() ? "" : ": " + joined(level.faults)));
        } else {
            if (!level.faults.empty())
                faults.push_back(name + ": " + joined(level.faults));
            // Even the lower end of the difficulty has to be this grade, so a level that only
            // might be that hard is not reported.
            if (level.play->difficulty.lowest == Difficulty::KaumSchaffbar)
                faults.push_back(name + ": der Bot gewinnt weniger als die Hälfte seiner Spiele");
        }
        if (i + 1 == reports.size())
            continue;
        const LevelReport& next = reports[i + 1];
        if (const std::optional<std::string> gap = gapAfter(level, next))
            faults.push_back(*gap);
        // Difficulty can be compared only when both levels were played; an unplayed one has
        // already been reported as such.
        if (level.play && next.play && !inOrder(*level.play, *next.play))
            faults.push_back(name + " ist schwerer als " + fileName(next));
    }
    return faults;
}

} // namespace checker
