/*
 * Turns a checker report and the editor's own notes into what the check's box shows and the board
 * keeps. answerFor writes the text, copies the board picture with a summary in words, then gathers
 * the marks. The explanations come last because they describe the marks just gathered. Everything
 * is built from the arguments, so nothing is kept between checks.
 */
#include "editor/checkanswer.h"

#include <algorithm>
#include <sstream>

#include "checker/reportformat.h"
#include "checker/wording.h"

namespace editor {
namespace {

// Each mark of the legend with the cells that show it, in the legend's
// order: a few cells by name, many by their count.
std::string summaryOf(const checker::BoardPicture& board)
{
    // Six cells are still listed by name; a seventh turns the list into a count.
    constexpr std::size_t kNamedCells = 6;
    std::string summary;
    for (const checker::BoardPicture::Symbol& symbol : board.legend) {
        std::vector<int> cells;
        for (int cell = 0; cell < board::kCells; ++cell)
            if (board.lines[static_cast<std::size_t>(cell / board::kColumns)]
                           [static_cast<std::size_t>(cell % board::kColumns)]
                == symbol.symbol)
                cells.push_back(cell);
        summary += (summary.empty() ? "" : "; ") + symbol.meaning + ": "
            + (cells.size() > kNamedCells ? checker::counted(static_cast<long long>(cells.size()), "Feld", "Felder")
                                          : checker::cellList(cells));
    }
    return summary + ".";
}

std::vector<std::string> explanationsOf(const checker::LevelReport& report, const CheckMarks& marks)
{
    std::vector<std::string> lines;
    // The two bots are explained only when the report carries play.
    if (report.play) {
        lines.emplace_back("Bot: spielt vorsichtig; er weiß, wie der Gegner jagt, und geht nur dort zum nächsten "
                           "Punkt, wo der Gegner ihn nicht fangen kann.");
        lines.emplace_back("gierig: geht immer den kürzesten Weg zum nächsten Punkt und achtet nie auf den Gegner.");
    }
    const bool outlined = !marks.unreachableDots.empty() || !marks.faultyStarts.empty();
    const bool shaded = std::any_of(marks.heat.begin(), marks.heat.end(), [](int heat) { return heat > 0; });
    if (outlined || shaded) {
        std::string line = "Auf dem Brett des Editors:";
        if (outlined) {
            std::vector<std::string> kinds;
            if (!marks.unreachableDots.empty())
                kinds.emplace_back(marks.unreachableDots.size() == 1 ? "ein Punkt, den der Spieler nie erreicht"
                                                                     : "Punkte, die der Spieler nie erreicht");
            if (!marks.faultyStarts.empty())
                kinds.emplace_back(marks.faultyStarts.size() == 1 ? "ein falscher Start" : "falsche Starts");
            // outlined means at least one kind was added, so front() exists; with two, back() is
            // the other one.
            line += " gelb umrandet " + kinds.front() + (kinds.size() > 1 ? " und " + kinds.back() : "");
        }
        if (outlined && shaded)
            line += ";";
        if (shaded)
            line += " rot, wo der Gegner die Bots fing, in den drei Stufen 1, 2, 3 des Bildes, je dunkler, desto öfter";
        lines.push_back(line + ". Der Mauszeiger auf einem Feld sagt, was es zeigt.");
    }
    return lines;
}

} // namespace

CheckAnswer answerFor(const checker::LevelReport& report, const std::vector<std::string>& notes)
{
    std::ostringstream text;
    for (const std::string& note : notes)
        text << note << "\n";
    if (!notes.empty())
        text << "\n";
    checker::writeTable(text, report, { .board = false, .cellsNamed = kCellsNamedInABox });
    CheckAnswer answer { text.str(), {}, {}, {}, {} };
    // The table ends in a blank line that parts it from the next level's; a box holds one.
    while (!answer.text.empty() && answer.text.back() == '\n')
        answer.text.pop_back();
    // An unreadable level keeps an empty picture and summary; summaryOf indexes a line for each
    // row and needs a full picture.
    if (report.readable()) {
        answer.board = report.board;
        answer.boardSummary = summaryOf(report.board);
    }

    answer.marks.unreachableDots = report.unreachableDots;
    answer.marks.faultyStarts = report.faultyStarts;
    // Both starts on one cell is no fault of the cell, so the checker names
    // none; the board still shows where the two meet.
    if (report.readable() && !report.unplaced.player && !report.unplaced.enemy
        && report.scan.player == report.scan.enemy && board::onBoard(*report.scan.player))
        answer.marks.faultyStarts.push_back(*report.scan.player);
    answer.marks.catches = report.catches;
    // The shades are derived from the same counts stored beside them, so a cell's tooltip and
    // colour agree.
    answer.marks.heat = checker::heatLevels(report.catches);
    // Must follow the marks, the shared start included: two starts on one cell add a single entry,
    // which reads "ein falscher Start" when no other start is faulty.
    answer.explanations = explanationsOf(report, answer.marks);
    return answer;
}

} // namespace editor
