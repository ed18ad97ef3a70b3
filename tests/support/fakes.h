#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "common/dialogs.h"
#include "common/picture.h"

// Succeeds for a file that starts like a bitmap ("BM") or an icon (00 00 01 00),
// fails for anything else, as the real decoder would for a missing or broken file.
class FakePictureLoader : public PictureLoader {
public:
    PicturePtr load(const std::filesystem::path& file) override;
    PicturePtr builtIn(BuiltInPicture which) override;

    bool builtInsFail = false;
    std::vector<std::filesystem::path> loaded;
};

// The bytes that make FakePictureLoader accept a file.
inline constexpr std::string_view kFakeBitmap = "BM fake picture";

struct InputRequest {
    std::string prompt;
    std::string title;
    std::string proposal;
};

struct ShownBox {
    std::string text;
    int style;
};

// Records every box and answers from a queue; with the queue empty a message
// box answers OK (No for a question) and an input box confirms its proposal.
class FakeDialogs : public Dialogs {
public:
    int messageBox(const std::string& text, int style) override;
    std::string inputBox(const std::string& prompt, const std::string& title, const std::string& proposal) override;

    std::vector<ShownBox> boxes;
    std::deque<int> answers;
    std::deque<std::string> inputAnswers;
    std::vector<InputRequest> inputRequests;
    // Runs while a box is open, as a timer tick behind a modal box would.
    std::function<void()> whileOpen;
};

// The bare file name a picture came from, "" for none.
std::string pictureName(const PicturePtr& picture);
