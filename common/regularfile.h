#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

// A file opened for reading, kept only when what was opened is a regular
// file. The question is put to the opened file, never to its name before the
// open: a name swapped for a named pipe between such a question and the open
// would leave the open waiting for a writer for ever. Every reader of the
// programs' files opens them here; the system calls live in one source file
// per platform.
class RegularFile {
public:
    enum class Refusal {
        None, // open, and a regular file
        Missing, // no such file, a dangling link among them
        NotRegular, // a folder, a named pipe, a device, ...
        Unreadable, // anything else: no right to read, a link loop, ...
    };

    explicit RegularFile(const std::filesystem::path& file);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool isOpen() const { return refusal_ == Refusal::None; }
    Refusal refusal() const { return refusal_; }
    // The size the opened file had; 0 when it is not open.
    std::uintmax_t size() const { return size_; }
    // Fills `into` from where the last read ended, as far as the file goes:
    // the bytes read, fewer only at its end; nullopt when a read fails or the
    // file is not open.
    std::optional<std::size_t> read(std::span<char> into);

private:
    // A descriptor or a handle, whichever the platform gives.
    std::intptr_t handle_ = -1;
    Refusal refusal_ = Refusal::Unreadable;
    std::uintmax_t size_ = 0;
};
