#include "levelscan.h"

#include <algorithm>
#include <fstream>

#include "levelreader.h"
#include "levelwriter.h"

namespace checker {
namespace {

constexpr int kNameFields = board::kCells;
constexpr int kLevelLines = board::kCells + 2;
constexpr std::size_t kListedLines = 8;

std::string readPrefix(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string bytes(kScanBytes, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

struct Line {
    std::string_view text;
    std::string_view end;
};

std::vector<Line> splitLines(std::string_view bytes)
{
    std::vector<Line> lines;
    while (!bytes.empty()) {
        const std::size_t stop = bytes.find_first_of("\r\n");
        Line line { bytes.substr(0, stop), {} };
        if (stop == std::string_view::npos) {
            bytes = {};
        } else {
            const std::size_t length = bytes.compare(stop, 2, "\r\n") == 0 ? 2 : 1;
            line.end = bytes.substr(stop, length);
            bytes.remove_prefix(stop + length);
        }
        lines.push_back(line);
    }
    return lines;
}

std::string lineList(const std::vector<int>& numbers)
{
    std::string text;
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
    if (field.find_first_of(",\r\n") != std::string::npos)
        return std::nullopt;
    levelfile::ByteStream in(field);
    return levelfile::FieldReader(in).readNumber();
}

void scanLines(LevelScan& scan, std::string_view bytes, bool whole)
{
    const std::vector<Line> lines = splitLines(bytes);
    std::vector<int> crOnly, lfOnly, withComma, withControl;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        if (lines[i].end == "\r")
            crOnly.push_back(number);
        if (lines[i].end == "\n")
            lfOnly.push_back(number);
        if (lines[i].text.find(',') != std::string_view::npos)
            withComma.push_back(number);
        if (std::any_of(lines[i].text.begin(), lines[i].text.end(),
                [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; }))
            withControl.push_back(number);
    }
    if (whole && lines.size() < static_cast<std::size_t>(kLevelLines))
        scan.oddLines.push_back("nur " + std::to_string(lines.size()) + " Zeilen statt " + std::to_string(kLevelLines));
    if (lines.size() > static_cast<std::size_t>(kLevelLines))
        scan.oddLines.push_back("mehr als " + std::to_string(kLevelLines)
            + " Zeilen; das Spiel liest nach dem letzten Startfeld nichts mehr");
    if (!crOnly.empty())
        scan.oddLines.push_back("Zeilenende nur CR in Zeile " + lineList(crOnly));
    if (!lfOnly.empty())
        scan.oddLines.push_back("Zeilenende nur LF in Zeile " + lineList(lfOnly));
    if (!lines.empty() && lines.back().end.empty())
        scan.oddLines.push_back("die letzte Zeile endet ohne CR LF");
    if (!withComma.empty())
        scan.oddLines.push_back("Komma in Zeile " + lineList(withComma) + ": es trennt dort zwei Felder");
    if (!withControl.empty())
        scan.oddLines.push_back("Steuerzeichen (etwa NUL) in Zeile " + lineList(withControl));
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        scan.oddLines.push_back("die Datei beginnt mit einer Byte-Order-Mark; sie gehört zum ersten Namen");
}

} // namespace

std::size_t utf8Length(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const std::size_t length = lead < 0x80 ? 1
        : (lead >> 5) == 0x6               ? 2
        : (lead >> 4) == 0xE               ? 3
        : (lead >> 3) == 0x1E              ? 4
                                           : 0;
    if (length == 0 || at + length > text.size())
        return 0;
    for (std::size_t i = at + 1; i < at + length; ++i)
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    return length;
}

std::string quotedText(std::string_view text)
{
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string quoted = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = utf8Length(text, i);
        if (length == 0 || byte < 0x20 || byte == 0x7F) {
            quoted += "\\x";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 15];
            ++i;
        } else {
            quoted.append(text.substr(i, length));
            i += length;
        }
    }
    return quoted + "\"";
}

std::string cellName(int cell)
{
    return "Feld " + std::to_string(cell) + " (Zeile " + std::to_string(cell / board::kColumns + 1) + ", Spalte "
        + std::to_string(cell % board::kColumns + 1) + ")";
}

std::string cellList(const std::vector<int>& cells)
{
    if (cells.size() == 1)
        return cellName(cells.front());
    std::string text = "Felder ";
    for (std::size_t i = 0; i < cells.size(); ++i)
        text += (i ? ", " : "") + std::to_string(cells[i]);
    return text;
}

LevelScan scanLevel(const std::filesystem::path& file)
{
    LevelScan scan;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        scan.unreadable.push_back("keine lesbare Datei");
        return scan;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        scan.unreadable.push_back("kann nicht geöffnet werden");
        return scan;
    }
    scan.opened = true;

    // Read as the game reads it: field by field from the stream.
    levelfile::FieldReader reader(in);
    std::string tileName;
    std::array<std::optional<std::string>, kNameFields> fields;
    for (int i = 0; i < kNameFields; ++i) {
        fields[i] = reader.readText();
        if (fields[i]) {
            tileName = *fields[i];
            ++scan.fieldsRead;
        }
        scan.names[i] = tileName;
    }
    std::array<std::optional<std::string>, 2> startFields { reader.readText(), reader.readText() };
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
            scan.unreadable.push_back(std::string("das Startfeld des ") + figure + " " + quotedText(*startFields[which])
                + " ist keine Zahl von -32768 bis 32767: das Spiel behält das Feld des vorigen Levels");
    }
    if (scan.fieldsRead < kNameFields)
        scan.unreadable.insert(scan.unreadable.begin(),
            "die Datei endet nach " + std::to_string(scan.fieldsRead) + " Namen: das Spiel füllt die übrigen "
                + std::to_string(kNameFields - scan.fieldsRead) + " Felder mit dem zuletzt gelesenen Namen "
                + quotedText(tileName));

    const std::string bytes = readPrefix(file);
    const bool whole = std::filesystem::file_size(file, error) <= kScanBytes;
    scanLines(scan, bytes, whole);

    // What the editor would write after loading this file and saving it again.
    if (scan.unreadable.empty() && whole) {
        levelfile::TileNames names;
        for (int i = 0; i < kNameFields; ++i)
            names[i] = *fields[i];
        const std::string rewritten = levelfile::levelFileBytes(names, *scan.player, *scan.enemy);
        const std::vector<Line> written = splitLines(rewritten);
        const std::vector<Line> lines = splitLines(bytes);
        std::vector<int> differing;
        for (std::size_t i = 0; i < written.size(); ++i)
            if (i >= lines.size() || lines[i].text != written[i].text)
                differing.push_back(static_cast<int>(i) + 1);
        if (!differing.empty())
            scan.rewrites.push_back("der Editor schriebe Zeile " + lineList(differing) + " anders zurück");
    }
    return scan;
}

} // namespace checker
