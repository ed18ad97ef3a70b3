#include "checker/terminalprogress.h"

#include <filesystem>

namespace checker {
namespace {

constexpr std::chrono::milliseconds kQuietStart { 1000 };
constexpr std::chrono::milliseconds kBetweenLines { 100 };

} // namespace

TerminalProgress::TerminalProgress(std::ostream& out, Clock now)
    : out_(out)
    , now_(std::move(now))
    , start_(now_())
{
}

void TerminalProgress::beginLevel(const std::string& file)
{
    // The file's name alone: a long path would wrap, and a wrapped line is not written over.
    level_ = std::filesystem::path(file).filename().string();
}

void TerminalProgress::tell(int done, int all)
{
    const auto now = now_();
    if (now - start_ < kQuietStart || (width_ > 0 && now - shown_ < kBetweenLines && done < all))
        return;
    std::string line = level_ + ": " + std::to_string(done) + " von " + std::to_string(all) + " Spielen";
    // Spaces over what a longer line before left.
    const std::size_t width = line.size();
    if (width < width_)
        line.append(width_ - width, ' ');
    out_ << '\r' << line << std::flush;
    width_ = width;
    shown_ = now;
}

void TerminalProgress::endLevel()
{
    if (width_ == 0)
        return;
    out_ << '\r' << std::string(width_, ' ') << '\r' << std::flush;
    width_ = 0;
}

} // namespace checker
