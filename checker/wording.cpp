/*
 * Builds the German pieces of the checker's messages: counts, cell names, quoted names and decimal
 * figures. cellList and shortenCellLists belong together: the second finds lists in finished text
 * by the exact form the first writes, so a change to one needs the same change in the other.
 * Likewise it skips quoted names by the marks quotedText puts around them.
 */
#include "checker/wording.h"

#include <charconv>

#include "common/board.h"

namespace checker {

// Only exactly 1 takes the singular; 0 takes `many`.
std::string counted(long long count, std::string_view one, std::string_view many)
{
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// `at` must lie inside the text. The top bits of the lead byte give the length: 0xC3 >> 5 is 0x6,
// so two bytes.
std::size_t utf8Length(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const std::size_t length = lead < 0x80 ? 1
        : (lead >> 5) == 0x6               ? 2
        : (lead >> 4) == 0xE               ? 3
        : (lead >> 3) == 0x1E              ? 4
                                           : 0;
    // Tested before the loop, which would otherwise read past the end for a sequence cut short.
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
    std::string quoted = "\xE2\x80\x9E";
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = utf8Length(text, i);
        // Only the one offending byte is escaped and reading resumes at the next, so valid text
        // after it survives. Byte 0x1F becomes \x1F, one digit for each four bits.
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
    return quoted + "\xE2\x80\x9C";
}

std::string cellName(int cell)
{
    // Cells count from 0, rows and columns from 1: cell 14 is 14 / 12 + 1 = row 2 and 14 % 12 + 1
    // = column 3.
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

std::string shortenCellLists(std::string_view text, std::size_t named)
{
    if (named == 0)
        return std::string(text);
    constexpr std::string_view kList = "Felder ";
    constexpr std::string_view kOpen = "\xE2\x80\x9E";
    constexpr std::string_view kClose = "\xE2\x80\x9C";
    const auto isDigit = [&](std::size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    std::string result;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text.substr(at, kOpen.size()) == kOpen) {
            const std::size_t close = text.find(kClose, at + kOpen.size());
            // A quote that is never closed runs to the end of the text.
            const std::size_t end = close == std::string_view::npos ? text.size() : close + kClose.size();
            result.append(text.substr(at, end - at));
            at = end;
            continue;
        }
        if (text.substr(at, kList.size()) != kList || !isDigit(at + kList.size())) {
            result += text[at++];
            continue;
        }
        // The numbers and where each one ends.
        std::vector<std::size_t> ends;
        std::size_t end = at + kList.size();
        for (;;) {
            while (isDigit(end))
                ++end;
            ends.push_back(end);
            // A comma continues the list only when a digit follows, so the sentence after a list
            // is kept.
            if (text.substr(end, 2) != ", " || !isDigit(end + 2))
                break;
            end += 2;
        }
        // With named = 3, four cells stay whole, as a count would replace just one number; five
        // become three cells and " und 2 weitere".
        if (ends.size() > named + 1)
            result.append(text.substr(at, ends[named - 1] - at))
                .append(" und " + std::to_string(ends.size() - named) + " weitere");
        else
            result.append(text.substr(at, end - at));
        at = end;
    }
    return result;
}

std::string decimal(double value, int places)
{
    char text[64];
    // to_chars ignores the locale, so the separator is a point until the loop below swaps it: 2.5
    // with two places gives 2,50.
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, places);
    std::string result(text, written.ptr);
    for (char& c : result)
        if (c == '.')
            c = ',';
    return result;
}

} // namespace checker
