#pragma once

#include <string>
#include <vector>

#include "checker/boardpicture.h"
#include "checker/levelcheck.h"
#include "editor/seams.h"

namespace editor {

// What a check of the board tells: the text of its box and the marks it
// leaves on the board.
struct CheckAnswer {
    // What the editor itself sees amiss, then the checker's table without its
    // board picture and with long lists of cells cut short.
    std::string text;
    // The board picture, shown apart; no lines when the board is unreadable.
    checker::BoardPicture board;
    // The picture in words, for a screen reader.
    std::string boardSummary;
    // What the table's words stand for: the two bots, the marks on the board.
    std::vector<std::string> explanations;
    CheckMarks marks;
};

// How many cells of a list the box names; the terminal names them all.
inline constexpr std::size_t kCellsNamedInABox = 3;

// The answer to a check of the board, after what the editor itself sees
// amiss (`notes`, one sentence each).
CheckAnswer answerFor(const checker::LevelReport& report, const std::vector<std::string>& notes);

} // namespace editor
