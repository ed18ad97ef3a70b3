/*
 * Writes level reports as a German text table or as a JSON document. The table is built line by
 * line through row and rows, and how far it gets depends on how far the level could be read;
 * writeTable then shortens the cell lists in the finished text. For JSON, levelJson builds one
 * object per report, and strings pass through text so that odd bytes in file names survive. A play
 * test is optional in both forms.
 */
#include "checker/reportformat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <charconv>
#include <limits>
#include <sstream>

#include "checker/wording.h"

namespace checker {
namespace {

constexpr std::size_t kLabelWidth = 14;

// Pads the label so that texts line up in one column; a label of kLabelWidth or more still gets
// one space. The width is counted in bytes, so a label with an umlaut would shift its text to the
// left.
void row(std::ostream& out, const std::string& label, const std::string& text)
{
    out << "  " << label << std::string(label.size() < kLabelWidth ? kLabelWidth - label.size() : 1, ' ') << text
        << "\n";
}

// Prints the label on the first line and leaves it blank on the rest, so the lines read as one
// block. An empty list becomes a single row with `none`.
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
    // Names are padded to nine characters to align the rates of the two bots: "gierig" gets three
    // spaces.
    std::string text = name + std::string(name.size() < 9 ? 9 - name.size() : 1, ' ')
        + decimal(100 * figures.winRate(), 1) + " % Siege";
    // Without a win both times are 0 and would read as real figures, so they are left out.
    if (figures.wins)
        text += ", Median " + decimal(figures.medianSeconds, 1) + " s, 90 % " + decimal(figures.p90Seconds, 1) + " s";
    return text;
}

std::vector<std::string> folderLines(const LevelReport& report)
{
    std::vector<std::string> lines;
    // The first layer stands alone and later ones are marked as lying beneath it, so the order of
    // layers() carries meaning here.
    for (const std::filesystem::path& layer : report.pictures.layers())
        lines.push_back((lines.empty() ? "" : "darunter ") + layer.string());
    if (!report.placedIn.empty())
        lines.push_back("geprüft, als läge das Level mit den Bildern neben ihm in " + report.placedIn.string());
    return lines;
}

std::vector<std::string> boardLines(const BoardPicture& board)
{
    std::vector<std::string> lines;
    // The legend runs down the right side of the board, one entry per board line.
    for (std::size_t i = 0; i < board.lines.size(); ++i) {
        std::string line = board.lines[i];
        if (i < board.legend.size())
            line += "   " + std::string(1, board.legend[i].symbol) + " " + board.legend[i].meaning;
        lines.push_back(line);
    }
    // Entries left over when the legend is longer than the board go below it, indented by the
    // board's width plus the three spaces used above, so the symbols stay in one column. The width
    // comes from the first line, so a longer legend needs a board of at least one line.
    for (std::size_t i = board.lines.size(); i < board.legend.size(); ++i)
        lines.push_back(
            std::string(board.lines[0].size() + 3, ' ') + board.legend[i].symbol + " " + board.legend[i].meaning);
    return lines;
}

// Gives the reason a file could not be read. Read yields an empty text; writeWholeTable asks only
// for the other states.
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
        difficultyName(play.difficulty) + " (Wert " + decimal(play.score, 1) + " ± " + decimal(play.noise, 1) + ")");
    if (!report.lossReason.empty())
        row(out, "Grund", report.lossReason);
}

// A JSON string; a byte that is no UTF-8 (a file name may hold one) stands
// for the Latin-1 character of its value.
QJsonValue text(std::string_view bytes)
{
    QString result;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = utf8Length(bytes, i);
        if (length == 0) {
            // A lone byte 0xE9, for example, becomes U+00E9. One byte is consumed, so decoding
            // picks up again at the very next one.
            result += QChar(static_cast<unsigned char>(bytes[i]));
            ++i;
        } else {
            // Decoded here, not by Qt's decoder, which drops a byte-order mark.
            const auto lead = static_cast<unsigned char>(bytes[i]);
            // The shift leaves just the payload bits of the lead byte: 0x1F for two bytes, 0x0F
            // for three, 0x07 for four. For C3 A4 that is 3, then (3 << 6) | 0x24 = 0xE4, the
            // letter ä. Validity is not checked here; the loop relies on utf8Length having seen
            // all continuation bytes.
            char32_t point = length == 1 ? lead : lead & (0x7F >> length);
            for (std::size_t k = 1; k < length; ++k)
                point = (point << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
            // QString holds UTF-16, so a point above U+FFFF has to become two units, which
            // fromUcs4 takes care of.
            result += QChar::fromUcs4(point);
            i += length;
        }
    }
    return result;
}

template<typename Items, typename Show> QJsonArray array(const Items& items, Show show)
{
    QJsonArray values;
    for (const auto& item : items)
        values.append(show(item));
    return values;
}

QJsonArray list(const std::vector<std::string>& items) { return array(items, text); }

template<typename Numbers> QJsonArray numbers(const Numbers& items)
{
    return array(items, [](int n) { return QJsonValue(n); });
}

// The figure as printed with so many places: the JSON holds no more of it
// than a reader can trust.
double rounded(double value, int places)
{
    // Goes through decimal text and back, which gives the double nearest to the short figure:
    // 0.66667 at four places becomes 0.6667. Both conversions ignore the locale, so the decimal
    // sign cannot differ between them. The buffer suits the rates, scores and seconds passed here,
    // not numbers of any size.
    char digits[64];
    const auto written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, places);
    double result = 0;
    std::from_chars(digits, written.ptr, result);
    return result;
}

// Unlike the table, this keeps the times when there was no win; they are then 0, and a reader has
// to look at "siege" to tell.
QJsonObject figuresJson(const BotFigures& f)
{
    return { { "spiele", f.games }, { "siege", f.wins }, { "gefangen", f.caught }, { "zeit_um", f.outOfTime },
        { "siegquote", rounded(f.winRate(), 4) }, { "median_s", rounded(f.medianSeconds, 1) },
        { "p90_s", rounded(f.p90Seconds, 1) } };
}

// A JSON number holds a whole number exactly up to 2^63 - 1; a larger seed
// goes in as the nearest number it holds.
QJsonValue seedJson(std::uint64_t seed)
{
    // Casting a larger seed to qint64 would turn it negative, so it goes in as a double, which may
    // not be enough to replay the run.
    if (seed <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
        return static_cast<qint64>(seed);
    return static_cast<double>(seed);
}

QJsonObject levelJson(const LevelReport& r)
{
    // These keys are present for every report, even one that could not be read. The keys added
    // below depend on a play test or a readable level, so readers of the JSON must treat them as
    // optional.
    QJsonObject level { { "datei", text(r.name) }, { "lesbar", r.readable() }, { "felder", r.scan.fieldsRead },
        { "datenordner",
            array(r.pictures.layers(), [](const std::filesystem::path& layer) { return text(layer.string()); }) },
        { "geprueft_wie_in", text(r.placedIn.string()) }, { "zeilen", list(r.scan.oddLines) },
        { "editor", list(r.scan.rewrites) }, { "bilder", list(r.missingPictures) }, { "start", list(r.startFaults) },
        { "falsche_startfelder", numbers(r.faultyStarts) }, { "punkte", r.dots },
        { "unerreichbar", numbers(r.unreachableDots) }, { "fehler", list(r.faults) } };
    if (r.play) {
        level.insert("startwert", seedJson(r.play->seed));
        level.insert("abgebrochen", r.play->stopped);
        level.insert("bot", figuresJson(r.play->planner));
        level.insert("gierig", figuresJson(r.play->greedy));
        level.insert("schwierigkeit", text(difficultyName(r.play->difficulty)));
        level.insert("wert", rounded(r.play->score, 2));
        level.insert("rauschen", rounded(r.play->noise, 2));
        level.insert("grund", text(r.lossReason));
    }
    if (r.readable()) {
        level.insert("brett", array(r.board.lines, text));
        level.insert("legende", array(r.board.legend, [](const BoardPicture::Symbol& s) {
            return QJsonObject { { "zeichen", text(std::string(1, s.symbol)) }, { "bedeutung", text(s.meaning) } };
        }));
        level.insert("faenge", numbers(r.catches));
    }
    return level;
}

// Stops early in two cases: a file that could not be read gets just the reason, and one that is no
// level gets its reading faults and odd lines. The later rows use the scan's positions and the
// board, so they must stay behind both checks.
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
    // The fallback text is built even when there are start faults to print, so a readable scan
    // must have both positions set.
    rows(out, "Start", report.startFaults, "Spieler " + cellName(*scan.player) + ", Gegner " + cellName(*scan.enemy));
    std::string dots = counted(report.dots, "Punkt", "Punkte");
    // Reachability is counted from the player's start, so without one the row says so instead of
    // claiming anything. With no dots neither branch applies and just the count is printed.
    if (report.dots > 0 && report.unplaced.player)
        dots += "; welche erreichbar sind, zeigt erst ein Start des Spielers";
    else if (report.dots > 0)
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
    // Collected in memory first, because the cell lists are shortened in the finished text.
    std::ostringstream whole;
    writeWholeTable(whole, report, options.board);
    const std::string text = whole.str();
    // The table opens with the level's name as given, cut nowhere.
    const std::size_t nameEnd = report.name.size();
    // The name is split off so that one that looks like a list of cells is not shortened. This
    // depends on writeWholeTable writing the name first and unchanged.
    out << text.substr(0, nameEnd) << shortenCellLists(std::string_view(text).substr(nameEnd), options.cellsNamed);
}

void writeJson(std::ostream& out, const std::vector<LevelReport>& reports, const std::vector<std::string>& chain)
{
    // QJsonObject sorts its keys, so "kette" comes out before "level" whatever the order here.
    // toJson returns UTF-8.
    const QJsonObject document { { "level", array(reports, levelJson) }, { "kette", list(chain) } };
    out << QJsonDocument(document).toJson(QJsonDocument::Indented).toStdString();
}

} // namespace checker
