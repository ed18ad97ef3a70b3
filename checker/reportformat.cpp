#include "reportformat.h"

#include <cstdio>

namespace checker {
namespace {

// German figures: a decimal comma.
std::string decimal(double value, int places)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    std::string result = text;
    for (char& c : result)
        if (c == '.')
            c = ',';
    return result;
}

void row(std::ostream& out, const std::string& label, const std::string& text)
{
    out << "  " << label << std::string(label.size() < 14 ? 14 - label.size() : 1, ' ') << text << "\n";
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

std::string list(const std::vector<std::string>& items)
{
    std::string text = "[";
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i ? ", " : "") + quoted(items[i]);
    return text + "]";
}

std::string numbers(const std::vector<int>& items)
{
    std::string text = "[";
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i ? ", " : "") + std::to_string(items[i]);
    return text + "]";
}

std::string figuresJson(const BotFigures& f)
{
    char text[160];
    std::snprintf(text, sizeof text,
        "{\"spiele\": %d, \"siege\": %d, \"siegquote\": %.4f, \"median_s\": %.1f, \"p90_s\": %.1f}", f.games, f.wins,
        f.winRate(), f.medianSeconds, f.p90Seconds);
    return text;
}

} // namespace

void writeTable(std::ostream& out, const LevelReport& report)
{
    const LevelScan& scan = report.scan;
    out << report.file.string() << "\n";
    if (!report.readable()) {
        rows(out, "Lesen", scan.unreadable, "");
        rows(out, "Zeilen", scan.oddLines, "wie der Editor sie schreibt");
        row(out, "Ergebnis", "kein lesbares Level");
        out << "\n";
        return;
    }
    row(out, "Lesen", "122 Felder, wie das Spiel sie liest");
    rows(out, "Zeilen", scan.oddLines, "122 Zeilen mit CR LF");
    rows(out, "Bilder", report.missingPictures, "alle im Datenordner " + report.dataFolder.string());
    rows(out, "Editor", scan.rewrites, "schreibt die Datei unverändert zurück");
    rows(out, "Start", report.startFaults, "Spieler " + cellName(*scan.player) + ", Gegner " + cellName(*scan.enemy));
    std::string dots = std::to_string(report.dots) + " Punkte";
    dots
        += report.unreachableDots.empty() ? ", alle erreichbar" : ", unerreichbar: " + cellList(report.unreachableDots);
    row(out, "Punkte", dots);
    if (report.play) {
        const PlayTest& play = *report.play;
        row(out, "Spieltest",
            std::to_string(play.planner.games) + " Spiele je Bot, Startwert " + std::to_string(play.seed));
        row(out, "", botRow("Bot", play.planner));
        row(out, "", botRow("gierig", play.greedy));
        row(out, "Schwierigkeit",
            std::string(difficultyName(play.difficulty)) + " (Wert " + decimal(play.score, 1) + " ± "
                + decimal(play.noise, 1) + ")");
    } else {
        row(out, "Spieltest", "nicht gespielt");
    }
    rows(out, "Fehler", report.faults, "keine");
    out << "\n";
}

void writeJson(std::ostream& out, const std::vector<LevelReport>& reports, const std::vector<std::string>& chain)
{
    out << "{\n  \"level\": [";
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const LevelReport& r = reports[i];
        out << (i ? "," : "") << "\n    {\"datei\": " << quoted(r.file.string())
            << ", \"lesbar\": " << (r.readable() ? "true" : "false") << ", \"felder\": " << r.scan.fieldsRead
            << ",\n     \"zeilen\": " << list(r.scan.oddLines) << ", \"editor\": " << list(r.scan.rewrites)
            << ",\n     \"bilder\": " << list(r.missingPictures) << ", \"start\": " << list(r.startFaults)
            << ",\n     \"punkte\": " << r.dots << ", \"unerreichbar\": " << numbers(r.unreachableDots);
        if (r.play) {
            out << ",\n     \"startwert\": " << r.play->seed << ", \"bot\": " << figuresJson(r.play->planner)
                << ", \"gierig\": " << figuresJson(r.play->greedy)
                << ",\n     \"schwierigkeit\": " << quoted(std::string(difficultyName(r.play->difficulty)));
            char score[64];
            std::snprintf(score, sizeof score, ", \"wert\": %.2f, \"rauschen\": %.2f", r.play->score, r.play->noise);
            out << score;
        }
        out << ",\n     \"fehler\": " << list(r.faults) << "}";
    }
    out << "\n  ],\n  \"kette\": " << list(chain) << "\n}\n";
}

} // namespace checker
