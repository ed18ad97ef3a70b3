#pragma once

#include <string>
#include <vector>

#include "checker/levelcheck.h"
#include "editor/seams.h"

namespace editor {

// What a check of the board tells: the text of its box and the marks it
// leaves on the board.
struct CheckAnswer {
    std::string text;
    CheckMarks marks;
};

// The checker's table with its board picture, after what the editor itself
// sees amiss (`notes`, one sentence each).
CheckAnswer answerFor(const checker::LevelReport& report, const std::vector<std::string>& notes);

} // namespace editor
