#include "checker/reportformat.h"

#include <cstdio>
#include <sstream>

#include "checker/wording.h"

namespace checker {
namespace {

constexpr std::size_t kLabelWidth = 14;

void row(std::ostream& out, const std::string& label, const std::string& text)
{
    out << "  " << label << std::string(label.size() < kLabelWidth ? kLabelWidth - label.size() : 1, ' ') << text
        << "\n";
}

void rows(std::ostream& out, const std::string& label, const std::vector<std::string>& lines, const std::string& none)
{
    if (lines.empty()) {
        row(out, label, none);
        return;
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
        row(out, i ? "" : label, lines[i]);
}

std::string botRow(const std::string& name, const BotFigures& figures)
{
    std::string text = name + std::string(name.size() < 9 ? 9 - name.size() : 1, ' ')
        + decimal(100 * figures.winRate(), 1) + " % Siege";
    if (figures.wins)
        text += ", Median " + decimal(figures.medianSeconds, 1) + " s, 90 % " + decimal(figures.p90Seconds, 1) + " s";
    return text;
}

std::vector<std::string> folderLines(const LevelReport& report)
{
    std::vector<std::string> lines;
    for (const std::filesystem::path& layer : report.pictures.layers())
        lines.push_back((lines.empty() ? "" : "darunter ") + layer.string());
    return lines;
}

std::vector<std::string> boardLines(const BoardPicture& board)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < board.lines.size(); ++i) {
        std::string line = board.lines[i];
        if (i < board.legend.size())
            line += "   " + std::string(1, board.legend[i].symbol) + " " + board.legend[i].meaning;
        lines.push_back(line);
    }
    for (std::size_t i = board.lines.size(); i < board.legend.size(); ++i)
        lines.push_back(
            std::string(board.lines[0].size() + 3, ' ') + board.legend[i].symbol + " " + board.legend[i].meaning);
    return lines;
}

std::string readProblem(LevelBytes::Status status)
{
    switch (status) {
    case LevelBytes::Status::Missing:
        return "die Datei fehlt";
    case LevelBytes::Status::NotAFile:
        return "keine gewöhnliche Datei";
    case LevelBytes::Status::CannotOpen:
        return "die Datei kann nicht gelesen werden";
    case LevelBytes::Status::Read:
        break;
    }
    return {};
}

void playRows(std::ostream& out, const LevelReport& report)
{
    if (!report.play) {
        row(out, "Spieltest", "nicht gespielt");
        return;
    }
    const PlayTest& play = *report.play;
    std::string games
        = counted(play.planner.games, "Spiel", "Spiele") + " je Bot, Startwert " + std::to_string(play.seed);
    if (play.stopped)
        games += ", abgebrochen nach " + std::to_string(play.planner.games) + " von " + std::to_string(play.gamesAsked);
    row(out, "Spieltest", games);
    row(out, "", botRow("Bot", play.planner));
    row(out, "", botRow("gierig", play.greedy));
    row(out, "Schwierigkeit",
        std::string(difficultyName(play.difficulty)) + " (Wert " + decimal(play.score, 1) + " ± "
            + decimal(play.noise, 1) + ")");
    if (play.difficulty == Difficulty::KaumSchaffbar && !report.lossReason.empty())
        row(out, "Grund", report.lossReason);
}

// A JSON string; a byte that is no UTF-8 (a file name may hold one) stands
// for the Latin-1 character of its value.
std::string quoted(const std::string& text)
{
    std::string result = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = utf8Length(text, i);
        if (text[i] == '"' || text[i] == '\\') {
            result += '\\';
            result += text[i];
        } else if (byte < 0x20 || length == 0) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            result += escape;
        } else {
            result.append(text, i, length);
            i += length;
            continue;
        }
        ++i;
    }
    return result + "\"";
}

template<typename Items, typename Show> std::string array(const Items& items, Show show)
{
    std::string text = "[";
    bool first = true;
    for (const auto& item : items) {
        text += (first ? "" : ", ") + show(item);
        first = false;
    }
    return text + "]";
}

std::string list(const std::vector<std::string>& items) { return array(items, quoted); }

template<typename Numbers> std::string numbers(const Numbers& items)
{
    return array(items, [](int n) { return std::to_string(n); });
}

std::string figuresJson(const BotFigures& f)
{
    char text[256];
    std::snprintf(text, sizeof text,
        "{\"spiele\": %d, \"siege\": %d, \"gefangen\": %d, \"zeit_um\": %d, \"siegquote\": %.4f, \"median_s\": %.1f, "
        "\"p90_s\": %.1f}",
        f.games, f.wins, f.caught, f.outOfTime, f.winRate(), f.medianSeconds, f.p90Seconds);
    return text;
}

void levelJson(std::ostream& out, const LevelReport& r)
{
    out << "{\"datei\": " << quoted(r.name) << ", \"lesbar\": " << (r.readable() ? "true" : "false")
        << ", \"felder\": " << r.scan.fieldsRead << ",\n     \"datenordner\": "
        << array(r.pictures.layers(), [](const std::filesystem::path& p) { return quoted(p.string()); })
        << ",\n     \"zeilen\": " << list(r.scan.oddLines) << ", \"editor\": " << list(r.scan.rewrites)
        << ",\n     \"bilder\": " << list(r.missingPictures) << ", \"start\": " << list(r.startFaults)
        << ", \"falsche_startfelder\": " << numbers(r.faultyStarts) << ",\n     \"punkte\": " << r.dots
        << ", \"unerreichbar\": " << numbers(r.unreachableDots);
    if (r.play) {
        out << ",\n     \"startwert\": " << r.play->seed
            << ", \"abgebrochen\": " << (r.play->stopped ? "true" : "false")
            << ",\n     \"bot\": " << figuresJson(r.play->planner)
            << ",\n     \"gierig\": " << figuresJson(r.play->greedy)
            << ",\n     \"schwierigkeit\": " << quoted(std::string(difficultyName(r.play->difficulty)));
        char score[64];
        std::snprintf(score, sizeof score, ", \"wert\": %.2f, \"rauschen\": %.2f", r.play->score, r.play->noise);
        out << score << ", \"grund\": " << quoted(r.lossReason);
    }
    if (r.readable()) {
        out << ",\n     \"brett\": " << array(r.board.lines, quoted) << ",\n     \"legende\": "
            << array(r.board.legend,
                   [](const BoardPicture::Symbol& s) {
                       return "{\"zeichen\": " + quoted(std::string(1, s.symbol))
                           + ", \"bedeutung\": " + quoted(s.meaning) + "}";
                   })
            << ",\n     \"faenge\": " << numbers(r.catches);
    }
    out << ",\n     \"fehler\": " << list(r.faults) << "}";
}

void writeWholeTable(std::ostream& out, const LevelReport& report, bool withBoard)
{
    const LevelScan& scan = report.scan;
    out << report.name << "\n";
    if (report.status != LevelBytes::Status::Read) {
        row(out, "Lesen", readProblem(report.status));
        out << "\n";
        return;
    }
    if (!report.readable()) {
        rows(out, "Lesen", scan.unreadable, "");
        rows(out, "Zeilen", scan.oddLines, "122 Zeilen mit CR LF");
        row(out, "Ergebnis", "kein lesbares Level");
        out << "\n";
        return;
    }
    row(out, "Lesen", "122 Felder, wie das Spiel sie liest");
    rows(out, "Zeilen", scan.oddLines, "122 Zeilen mit CR LF");
    rows(out, "Datenordner", folderLines(report), "");
    rows(out, "Bilder", report.missingPictures, "alle da");
    rows(out, "Editor", scan.rewrites, "schreibt die Datei unverändert zurück");
    rows(out, "Start", report.startFaults, "Spieler " + cellName(*scan.player) + ", Gegner " + cellName(*scan.enemy));
    std::string dots = counted(report.dots, "Punkt", "Punkte");
    if (report.dots > 0)
        dots += report.unreachableDots.empty() ? (report.dots == 1 ? ", erreichbar" : ", alle erreichbar")
                                               : ", unerreichbar: " + cellList(report.unreachableDots);
    row(out, "Punkte", dots);
    playRows(out, report);
    if (withBoard)
        rows(out, "Brett", boardLines(report.board), "");
    rows(out, "Fehler", report.faults, "keine");
    out << "\n";
}

} // namespace

void writeTable(std::ostream& out, const LevelReport& report, const TableOptions& options)
{
    std::ostringstream whole;
    writeWholeTable(whole, report, options.board);
    const std::string text = whole.str();
    // The table opens with the level's name as given, cut nowhere.
    const std::size_t nameEnd = report.name.size();
    out << text.substr(0, nameEnd) << shortenCellLists(std::string_view(text).substr(nameEnd), options.cellsNamed);
}

void writeJson(std::ostream& out, const std::vector<LevelReport>& reports, const std::vector<std::string>& chain)
{
    out << "{\n  \"level\": [";
    for (std::size_t i = 0; i < reports.size(); ++i) {
        out << (i ? "," : "") << "\n    ";
        levelJson(out, reports[i]);
    }
    out << "\n  ],\n  \"kette\": " << list(chain) << "\n}\n";
}

} // namespace checker
