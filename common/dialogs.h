#pragma once

#include <string>

// Modal boxes as the rules use them. The caption is always the program's
// title, so the rules pass only text and style; a test answers them.
namespace boxstyle {
inline constexpr int kOk = 0;
inline constexpr int kYesNo = 4;
inline constexpr int kWarning = 48;
inline constexpr int kInformation = 64;
} // namespace boxstyle

namespace boxanswer {
inline constexpr int kOk = 1;
inline constexpr int kYes = 6;
inline constexpr int kNo = 7;
} // namespace boxanswer

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Returns the answer code of the button chosen.
    virtual int messageBox(const std::string& text, int style) = 0;
    // Returns the text confirmed, or the empty string on cancel.
    virtual std::string inputBox(const std::string& prompt, const std::string& title, const std::string& proposal) = 0;
};
