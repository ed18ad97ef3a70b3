/*
 * Turns a drawn level into level file bytes in two passes. The first gathers the rows, dropping
 * remarks and blank lines; the second gives each character its tile name and notes the two starts.
 * The first problem found ends the work with its reason in error, which is left untouched on
 * success.
 */
#include "checker/textlevel.h"

#include <vector>

#include "common/levelwriter.h"
#include "common/rules/kinds.h"

namespace checker {

std::optional<std::string> levelFromText(std::string_view text, std::string& error)
{
    std::vector<std::string_view> rows;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Without a final newline, end is npos and substr takes all that is left.
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Removed before the test for emptiness, so a blank line ending in CRLF does not count as
        // a row.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty() && line.front() != ';')
            rows.push_back(line);
    }
    if (rows.size() != static_cast<std::size_t>(board::kRows)) {
        error = std::to_string(rows.size()) + " Zeilen statt " + std::to_string(board::kRows);
        return std::nullopt;
    }
    levelfile::TileNames names;
    int player = -1;
    int enemy = -1;
    for (int r = 0; r < board::kRows; ++r) {
        if (rows[r].size() != static_cast<std::size_t>(board::kColumns)) {
            // The number counts the rows kept, not the lines of the text with its remarks.
            error = "Zeile " + std::to_string(r + 1) + " hat nicht " + std::to_string(board::kColumns) + " Zeichen";
            return std::nullopt;
        }
        for (int c = 0; c < board::kColumns; ++c) {
            const int cell = r * board::kColumns + c;
            switch (rows[r][c]) {
            case '#':
                names[cell] = rules::kWallTile;
                break;
            case '.':
                names[cell] = rules::kDotTile;
                break;
            // The last S or G read sets the start; the cell itself becomes floor by falling
            // through.
            case 'S':
            case 'G':
                (rows[r][c] == 'S' ? player : enemy) = cell;
                [[fallthrough]];
            case '-':
                names[cell] = rules::kFloorTile;
                break;
            default:
                error = "Zeichen '" + std::string(1, rows[r][c]) + "' in Zeile " + std::to_string(r + 1);
                return std::nullopt;
            }
        }
    }
    if (player < 0 || enemy < 0) {
        error = "S oder G fehlt";
        return std::nullopt;
    }
    return levelfile::levelFileBytes(names, static_cast<std::int16_t>(player), static_cast<std::int16_t>(enemy));
}

} // namespace checker
