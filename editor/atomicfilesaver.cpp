#include "atomicfilesaver.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace editor {
namespace {

std::error_code lastError() { return { errno, std::generic_category() }; }

// A level's file may be a link to where the user keeps it: the save replaces
// the file it points to, and the link stays a link.
std::filesystem::path resolvedTarget(const std::filesystem::path& file)
{
    std::error_code error;
    if (!std::filesystem::is_symlink(file, error))
        return file;
    std::filesystem::path target = std::filesystem::canonical(file, error);
    return error ? file : target;
}

// The new file, under a hidden name in the target's folder that no list
// shows and no other save shares. Short whatever the level's name, so a name
// too long for the disk is told by the rename, not hidden behind this one.
int openNewFile(const std::filesystem::path& folder, std::filesystem::path& name, std::error_code& error)
{
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        name = folder / (".knabbel-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".neu");
        const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0)
            return descriptor;
        if (errno != EEXIST) {
            error = lastError();
            return -1;
        }
    }
    error = std::make_error_code(std::errc::file_exists);
    return -1;
}

} // namespace

std::error_code AtomicFileSaver::save(const std::filesystem::path& file, std::string_view bytes)
{
    const std::filesystem::path target = resolvedTarget(file);
    // A level the user may not write is not replaced; one that is keeps its rights.
    struct stat old { };
    const bool replacing = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    if (replacing && ::access(target.c_str(), W_OK) != 0)
        return lastError();

    std::filesystem::path fresh;
    std::error_code error;
    const int descriptor = openNewFile(target.parent_path(), fresh, error);
    if (descriptor < 0)
        return error;
    error = writeAll(descriptor, bytes);
    // On the disk before the rename makes them the level: a full disk may
    // only show when the bytes go out.
    if (!error && ::fsync(descriptor) != 0)
        error = lastError();
    if (!error && replacing && ::fchmod(descriptor, old.st_mode & 07777) != 0)
        error = lastError();
    if (::close(descriptor) != 0 && !error)
        error = lastError();
    if (!error && ::rename(fresh.c_str(), target.c_str()) != 0)
        error = lastError();
    if (error)
        ::unlink(fresh.c_str());
    return error;
}

std::error_code AtomicFileSaver::writeAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return lastError();
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

} // namespace editor
