/*
 * Reads a level's bytes first field by field as the game does, for the names, the starts and
 * whatever keeps them from loading, then line by line for odd line ends, commas and control
 * characters. Only while nothing unreadable was found does it also build the bytes the editor
 * would save and compare them with the given ones. The findings collect in one LevelScan as German
 * sentences. Split lines are views, so the bytes behind them must outlive them.
 */
#include "checker/levelscan.h"

#include <algorithm>

#include "checker/wording.h"
#include "common/levelreader.h"
#include "common/levelwriter.h"
#include "common/rules/levelload.h"

namespace checker {
namespace {

constexpr int kNameFields = board::kCells;
constexpr int kLevelLines = board::kCells + 2;
// Longer lists are cut here: of ten lines the first eight are named, then "und 2 weitere".
constexpr std::size_t kListedLines = 8;

// `end` is CR LF, CR or LF, or empty for a last line that stops without one.
struct Line {
    std::string_view text;
    std::string_view end;
};

// A line end closes a line and opens none: "a" with CR LF is one line, and a "b" after it makes a
// second one with an empty end. Empty bytes give no lines.
std::vector<Line> splitLines(std::string_view bytes)
{
    std::vector<Line> lines;
    while (!bytes.empty()) {
        const std::size_t stop = bytes.find_first_of("\r\n");
        Line line { bytes.substr(0, stop), {} };
        if (stop == std::string_view::npos) {
            bytes = {};
        } else {
            // compare takes no more than what is left, so a CR as the very last byte is no CR LF
            // and counts as one byte.
            const std::size_t length = bytes.compare(stop, 2, "\r\n") == 0 ? 2 : 1;
            line.end = bytes.substr(stop, length);
            bytes.remove_prefix(stop + length);
        }
        lines.push_back(line);
    }
    return lines;
}

// "Zeile 5", "Zeilen 5, 6, 7 und 3 weitere".
std::string lineList(const std::vector<int>& numbers)
{
    std::string text = numbers.size() == 1 ? "Zeile " : "Zeilen ";
    for (std::size_t i = 0; i < numbers.size() && i < kListedLines; ++i)
        text += (i ? ", " : "") + std::to_string(numbers[i]);
    if (numbers.size() > kListedLines)
        text += " und " + std::to_string(numbers.size() - kListedLines) + " weitere";
    return text;
}

// A start field as the game's number read takes it: the same reader on the
// field's own text, which holds no delimiter unless it was quoted.
std::optional<std::int16_t> numberOf(const std::string& field)
{
    // A quoted field may hold a delimiter, which would split it on this second reading, so it
    // counts as no number.
    if (field.find_first_of(",\r\n") != std::string::npos)
        return std::nullopt;
    levelfile::ByteStream in(field);
    return levelfile::FieldReader(in).readNumber();
}

// The line, from 1, of each place in the bytes, asked for in order: CR LF,
// CR and LF each end one.
class LineCount {
public:
    explicit LineCount(std::string_view bytes)
        : bytes_(bytes)
    {
    }
    int lineAt(std::size_t at)
    {
        for (; counted_ < at && counted_ < bytes_.size(); ++counted_)
            line_ += bytes_[counted_] == '\n'
                || (bytes_[counted_] == '\r' && (counted_ + 1 >= bytes_.size() || bytes_[counted_ + 1] != '\n'));
        return line_;
    }

private:
    std::string_view bytes_;
    std::size_t counted_ = 0;
    int line_ = 1;
};

// A blank line among the names where the file has a line too many: the
// game reads it as the name of its cell and every later line one field
// further on, the last name as the player's start. (A blank line in a file
// of 122 is an empty name, which the pictures' check names.)
void blankLineShifting(LevelScan& scan, const std::vector<Line>& lines,
    const std::array<std::optional<std::string>, kNameFields>& fields, const std::array<int, kLevelLines>& lineOf)
{
    if (lines.size() <= static_cast<std::size_t>(kLevelLines))
        return;
    // Only the first empty name is told, as one blank line is enough to shift all later ones. A
    // name that is missing altogether is nullopt and is passed over.
    for (int i = 0; i < kNameFields; ++i)
        if (fields[i] && fields[i]->empty()) {
            scan.oddLines.push_back("Zeile " + std::to_string(lineOf[static_cast<std::size_t>(i)])
                + " ist leer und eine Zeile zu viel: das Spiel liest sie als Namen von " + cellName(i)
                + ", jede Zeile danach ein Feld später als gedacht und den letzten Namen als Startfeld des Spielers");
            return;
        }
}

// Gathers the line numbers for each oddity first, then says each once with its list. `whole`
// matters for too low a count alone: the first part of a longer file may well hold fewer lines.
void scanLines(LevelScan& scan, std::string_view bytes, const std::vector<Line>& lines, bool whole)
{
    std::vector<int> crOnly, lfOnly, withComma, withControl;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        if (lines[i].end == "\r")
            crOnly.push_back(number);
        if (lines[i].end == "\n")
            lfOnly.push_back(number);
        if (lines[i].text.find(',') != std::string_view::npos)
            withComma.push_back(number);
        // The cast keeps bytes from 0x80 up, such as those of umlauts, from being negative where
        // char is signed and so passing for control characters. CR and LF cannot occur here, as
        // the split took them out.
        if (std::any_of(lines[i].text.begin(), lines[i].text.end(),
                [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; }))
            withControl.push_back(number);
    }
    if (whole && lines.size() < static_cast<std::size_t>(kLevelLines))
        scan.oddLines.push_back("nur " + counted(static_cast<long long>(lines.size()), "Zeile", "Zeilen") + " statt "
            + std::to_string(kLevelLines));
    if (lines.size() > static_cast<std::size_t>(kLevelLines))
        scan.oddLines.push_back("mehr als " + std::to_string(kLevelLines)
            + " Zeilen; das Spiel liest nach dem letzten Startfeld nichts mehr");
    if (!crOnly.empty())
        scan.oddLines.push_back("Zeilenende nur CR: " + lineList(crOnly));
    if (!lfOnly.empty())
        scan.oddLines.push_back("Zeilenende nur LF: " + lineList(lfOnly));
    if (!lines.empty() && lines.back().end.empty())
        scan.oddLines.push_back("die letzte Zeile endet ohne CR LF");
    if (!withComma.empty())
        scan.oddLines.push_back("ein Komma trennt zwei Felder: " + lineList(withComma));
    if (!withControl.empty())
        scan.oddLines.push_back("Steuerzeichen (etwa NUL): " + lineList(withControl));
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        scan.oddLines.push_back("die Datei beginnt mit einer Byte-Order-Mark; sie gehört zum ersten Namen");
}

} // namespace

LevelScan scanLevel(std::string_view bytes, bool whole)
{
    LevelScan scan;
    // Read as the game reads it: field by field from the stream.
    levelfile::ByteStream in(bytes);
    levelfile::FieldReader reader(in);
    levelfile::LevelFields read;
    auto& fields = read.names;
    // The line each field begins on, so a line can be named.
    std::array<int, kLevelLines> lineOf {};
    LineCount lines(bytes);
    // The line is noted before the read, while the stream still stands where the field begins. The
    // position is asked of the buffer, since tellg gives only -1 once a stream has failed.
    const auto nextField = [&](int field) {
        lineOf[static_cast<std::size_t>(field)]
            = lines.lineAt(static_cast<std::size_t>(in.rdbuf()->pubseekoff(0, std::ios_base::cur, std::ios_base::in)));
        return reader.readText();
    };
    for (int i = 0; i < kNameFields; ++i) {
        fields[i] = nextField(i);
        scan.fieldsRead += fields[i].has_value();
    }
    scan.names = rules::loadLevel(read).tiles;
    // Where names are missing, the last cell holds the name that filled the rest, so this is the
    // last one read.
    const std::string& tileName = scan.names.back();
    // The braces fix the order: initialisers in a list run left to right, so the player's field is
    // read before the enemy's.
    std::array<std::optional<std::string>, 2> startFields { nextField(kNameFields), nextField(kNameFields + 1) };
    // Asked once, after the reads of all 122 fields. Returning here leaves the findings about
    // lines and rewrites empty.
    if (reader.overrun()) {
        scan.unreadable.push_back("ein Feld ist länger als " + std::to_string(levelfile::kMaxFieldBytes)
            + " Bytes: das Spiel liest die Datei nicht als Level");
        return scan;
    }
    for (int which = 0; which < 2; ++which) {
        const char* figure = which == 0 ? "Spielers" : "Gegners";
        if (!startFields[which]) {
            scan.unreadable.push_back(
                std::string("das Startfeld des ") + figure + " fehlt: das Spiel behält das Feld des vorigen Levels");
            continue;
        }
        ++scan.fieldsRead;
        std::optional<std::int16_t>& start = which == 0 ? scan.player : scan.enemy;
        start = numberOf(*startFields[which]);
        if (!start)
            scan.unreadable.push_back(std::string("das Startfeld des ") + figure + " aus Zeile "
                + std::to_string(lineOf[static_cast<std::size_t>(kNameFields + which)]) + ", "
                + quotedText(*startFields[which])
                + ", ist keine Zahl von -32768 bis 32767: das Spiel behält das Feld des vorigen Levels");
    }
    const std::vector<Line> fileLines = splitLines(bytes);
    blankLineShifting(scan, fileLines, fields, lineOf);
    if (scan.fieldsRead < kNameFields) {
        const int rest = kNameFields - scan.fieldsRead;
        // Put in front of the missing starts already listed, as the early end explains those too.
        // With 119 names read one field is left over, with 100 it is "die übrigen 20 Felder".
        scan.unreadable.insert(scan.unreadable.begin(),
            "die Datei endet nach " + counted(scan.fieldsRead, "Namen", "Namen") + ": das Spiel füllt "
                + (rest == 1 ? "das übrige Feld" : "die übrigen " + std::to_string(rest) + " Felder")
                + " mit dem zuletzt gelesenen Namen " + quotedText(tileName));
    }
    scanLines(scan, bytes, fileLines, whole);

    // What the editor would write after loading this file and saving it again.
    if (scan.unreadable.empty()) {
        // Both starts hold values here, as a missing one or one that is no number has put an entry
        // into `unreadable`.
        levelfile::TileNames names;
        for (int i = 0; i < kNameFields; ++i)
            names[i] = *fields[i];
        const std::string rewritten = levelfile::levelFileBytes(names, *scan.player, *scan.enemy);
        const std::vector<Line> written = splitLines(rewritten);
        std::vector<int> differing, otherEnds;
        // A line whose text differs is listed for that alone, so no number stands in both lists.
        // Lines past the last one written are not compared here.
        for (std::size_t i = 0; i < written.size(); ++i)
            if (i >= fileLines.size() || fileLines[i].text != written[i].text)
                differing.push_back(static_cast<int>(i) + 1);
            else if (fileLines[i].end != written[i].end)
                otherEnds.push_back(static_cast<int>(i) + 1);
        if (!differing.empty())
            scan.rewrites.push_back("der Editor schriebe " + lineList(differing) + " anders zurück");
        if (!otherEnds.empty())
            scan.rewrites.push_back(std::string("der Editor schriebe ")
                + (otherEnds.size() == written.size() ? "jede Zeile" : lineList(otherEnds)) + " mit CR LF zurück");
        // Lines beyond those written are lost on saving. Bytes that are only the first part of a
        // file count as well, since more follows them.
        if (fileLines.size() > written.size() || !whole)
            scan.rewrites.push_back(
                "der Editor schriebe nur die ersten " + std::to_string(written.size()) + " Zeilen zurück");
        // Whatever else differs, so "unchanged" is said only of the same bytes.
        if (scan.rewrites.empty() && rewritten != bytes)
            scan.rewrites.push_back("der Editor schriebe die Datei anders zurück");
    }
    return scan;
}

} // namespace checker
