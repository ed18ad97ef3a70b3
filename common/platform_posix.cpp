// The programs' system calls on POSIX systems: opening a file and asking
// what was opened, and whether standard error is a terminal.
#include "common/regularfile.h"
#include "common/terminal.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

RegularFile::Refusal refusalOf(int error)
{
    // ENOTDIR: a part of the path that should be a folder is a file; the
    // file named is not there either.
    return error == ENOENT || error == ENOTDIR ? RegularFile::Refusal::Missing : RegularFile::Refusal::Unreadable;
}

} // namespace

RegularFile::RegularFile(const std::filesystem::path& file)
{
    // Without O_NONBLOCK the open of a named pipe waits for a writer, and
    // that of some devices for the device; with it every open returns at once,
    // and fstat tells what was opened.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        refusal_ = refusalOf(errno);
        return;
    }
    struct stat opened { };
    const bool known = ::fstat(descriptor, &opened) == 0;
    if (!known || !S_ISREG(opened.st_mode)) {
        refusal_ = known ? Refusal::NotRegular : Refusal::Unreadable;
        ::close(descriptor);
        return;
    }
    // Reads of a regular file then block as usual, on any system.
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(descriptor);
        return;
    }
    handle_ = descriptor;
    refusal_ = Refusal::None;
    size_ = static_cast<std::uintmax_t>(opened.st_size);
}

RegularFile::~RegularFile()
{
    if (isOpen())
        ::close(static_cast<int>(handle_));
}

std::optional<std::size_t> RegularFile::read(std::span<char> into)
{
    if (!isOpen())
        return std::nullopt;
    std::size_t filled = 0;
    while (filled < into.size()) {
        const ssize_t got = ::read(static_cast<int>(handle_), into.data() + filled, into.size() - filled);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        filled += static_cast<std::size_t>(got);
    }
    return filled;
}

bool standardErrorIsATerminal() { return isatty(STDERR_FILENO) == 1; }
