#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace checker {

// A level file is at most 122 fields of a file name each (the game's reader
// refuses a longer field); bytes past this cap are not read.
inline constexpr std::size_t kLevelBytesCap = 256 * 1024;

// A level file's bytes as far as the cap, or why there are none.
struct LevelBytes {
    enum class Status { Read, Missing, NotAFile, CannotOpen };
    Status status = Status::Missing;
    std::string bytes;
    // False when the file goes on past the cap.
    bool whole = true;
};

// Regular files only, as the opened file tells (see RegularFile).
LevelBytes readLevelBytes(const std::filesystem::path& file);

} // namespace checker
