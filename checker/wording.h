#pragma once

#include <string>
#include <string_view>
#include <vector>

// How the checker words what it found, in German.
namespace checker {

// "1 Punkt", "2 Punkte".
std::string counted(long long count, std::string_view one, std::string_view many);
// "Feld 37 (Zeile 4, Spalte 2)" and, for many cells, a list of them.
std::string cellName(int cell);
std::string cellList(const std::vector<int>& cells);
// The text with each list of more cells than `named` + 1 cut to its first
// `named` cells and a count of the rest: "Felder 0, 4, 5 und 114 weitere".
// Names in German quotes are left as they stand, whatever they hold.
std::string shortenCellLists(std::string_view text, std::size_t named);
// A name or field from the file in German quotes; control bytes and bytes
// that are no UTF-8 as \xNN, so any name prints readably.
std::string quotedText(std::string_view text);
// The length of the UTF-8 sequence starting at `at`, 0 when it is none.
std::size_t utf8Length(std::string_view text, std::size_t at);
// German figures: a decimal comma.
std::string decimal(double value, int places);

} // namespace checker
