/*
 * Puts an open and an fopen64 in front of the C library's, both of which ask beforeOpen and then
 * call the real function. The constructor arms one object through a global pointer, and the first
 * open of exactly its path disarms it and runs the swap. A later SwapAtOpen replaces the armed
 * one, so use one at a time.
 */
#include "tests/robustness/swapatopen.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Other threads of the program open files too; only the armed file is touched.
std::atomic<SwapAtOpen*> armed { nullptr };

template<typename Function> Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool isPipe(const char* path)
{
    struct stat status { };
    return ::stat(path, &status) == 0 && S_ISFIFO(status.st_mode);
}

mode_t modeOf(int flags, va_list arguments)
{
    // The mode is passed only when a file may be created; reading it otherwise is undefined.
    // O_TMPFILE has several bits, hence the comparison with the whole mask.
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(arguments, mode_t) : 0;
}

} // namespace

SwapAtOpen::SwapAtOpen(const std::filesystem::path& file, Swap swap)
    : file_(file.string())
    , swap_(swap)
{
    armed = this;
}

SwapAtOpen::~SwapAtOpen() { armed = nullptr; }

bool SwapAtOpen::beforeOpen(const char* path, bool withoutWaiting)
{
    SwapAtOpen* swap = armed.load();
    // The exchange disarms before the swap runs, so only one thread swaps, and opens made by the
    // swap itself pass straight through.
    if (!swap || !path || swap->file_ != path || !armed.compare_exchange_strong(swap, nullptr))
        return true;
    swap->swap_(swap->file_);
    swap->swapped_ = true;
    if (!withoutWaiting && isPipe(path)) {
        swap->wouldHaveWaited_ = true;
        return false;
    }
    return true;
}

extern "C" {

int open(const char* path, int flags, ...)
{
    // RTLD_NEXT finds the definition after this one; a plain call to open would recurse.
    static const auto real = next<int (*)(const char*, int, ...)>("open");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    if (!SwapAtOpen::beforeOpen(path, (flags & O_NONBLOCK) != 0)) {
        errno = EINTR;
        return -1;
    }
    return real(path, flags, mode);
}

// std::ifstream opens through fopen64; a stream cannot ask not to wait.
FILE* fopen64(const char* path, const char* mode)
{
    static const auto real = next<FILE* (*)(const char*, const char*)>("fopen64");
    if (!SwapAtOpen::beforeOpen(path, false)) {
        errno = EINTR;
        return nullptr;
    }
    return real(path, mode);
}

} // extern "C"
