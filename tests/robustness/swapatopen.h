#pragma once

#include <filesystem>
#include <string>

// The race of a file replaced between a look at its name and the open, made
// to happen every time: the next open of the file, named exactly as given,
// first swaps it for what `swap` makes, after every question a reader may
// have asked of the name before. This program's own open, and the fopen64
// that std::ifstream opens through, stand in front of the C library's.
class SwapAtOpen {
public:
    using Swap = void (*)(const std::filesystem::path& file);

    SwapAtOpen(const std::filesystem::path& file, Swap swap);
    ~SwapAtOpen();
    SwapAtOpen(const SwapAtOpen&) = delete;
    SwapAtOpen& operator=(const SwapAtOpen&) = delete;

    // An open of the file came and found the swap made.
    bool swapped() const { return swapped_; }
    // That open would have waited for a writer: it opened a named pipe for
    // reading and did not ask not to wait. It fails instead, so the test ends.
    bool wouldHaveWaited() const { return wouldHaveWaited_; }

    // Called by the stand-ins for open and fopen64: false when the open must fail.
    static bool beforeOpen(const char* path, bool withoutWaiting);

private:
    std::string file_;
    Swap swap_;
    bool swapped_ = false;
    bool wouldHaveWaited_ = false;
};
