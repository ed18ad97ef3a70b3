#include "editor/checkanswer.h"

#include <sstream>

#include "checker/reportformat.h"

namespace editor {

CheckAnswer answerFor(const checker::LevelReport& report, const std::vector<std::string>& notes)
{
    std::ostringstream text;
    for (const std::string& note : notes)
        text << note << "\n";
    if (!notes.empty())
        text << "\n";
    checker::writeTable(text, report);
    CheckAnswer answer { text.str(), {} };
    // The table ends in a blank line that parts it from the next level's; a box holds one.
    while (!answer.text.empty() && answer.text.back() == '\n')
        answer.text.pop_back();

    answer.marks.unreachableDots = report.unreachableDots;
    answer.marks.faultyStarts = report.faultyStarts;
    // Both starts on one cell is no fault of the cell, so the checker names
    // none; the board still shows where the two meet.
    if (report.readable() && report.scan.player == report.scan.enemy && board::onBoard(*report.scan.player))
        answer.marks.faultyStarts.push_back(*report.scan.player);
    answer.marks.heat = checker::heatLevels(report.catches);
    return answer;
}

} // namespace editor
