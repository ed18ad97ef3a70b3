// The programs' system calls on Windows: opening a file and asking what was
// opened, and whether standard error is a terminal.
#include "common/regularfile.h"
#include "common/terminal.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <io.h>

namespace {

HANDLE handleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

} // namespace

RegularFile::RegularFile(const std::filesystem::path& file)
{
    // An open never waits here: a pipe name opens or fails at once. What was
    // opened is asked of the handle: a disk file, not a pipe or a device
    // (NUL, CON, COM1 are names of devices in any folder). A folder does not
    // open without backup semantics, so it counts as unreadable.
    const HANDLE opened = ::CreateFileW(file.c_str(), GENERIC_READ,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        refusal_
            = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Refusal::Missing : Refusal::Unreadable;
        return;
    }
    if (::GetFileType(opened) != FILE_TYPE_DISK) {
        refusal_ = Refusal::NotRegular;
        ::CloseHandle(opened);
        return;
    }
    LARGE_INTEGER size {};
    if (!::GetFileSizeEx(opened, &size) || size.QuadPart < 0) {
        ::CloseHandle(opened);
        return;
    }
    handle_ = reinterpret_cast<std::intptr_t>(opened);
    refusal_ = Refusal::None;
    size_ = static_cast<std::uintmax_t>(size.QuadPart);
}

RegularFile::~RegularFile()
{
    if (isOpen())
        ::CloseHandle(handleOf(handle_));
}

std::optional<std::size_t> RegularFile::read(std::span<char> into)
{
    if (!isOpen())
        return std::nullopt;
    std::size_t filled = 0;
    while (filled < into.size()) {
        const DWORD wanted
            = static_cast<DWORD>(std::min<std::size_t>(into.size() - filled, std::numeric_limits<DWORD>::max()));
        DWORD got = 0;
        if (!::ReadFile(handleOf(handle_), into.data() + filled, wanted, &got, nullptr))
            return std::nullopt;
        if (got == 0)
            break;
        filled += got;
    }
    return filled;
}

bool standardErrorIsATerminal() { return _isatty(_fileno(stderr)) != 0; }
