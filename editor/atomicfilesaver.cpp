#include "editor/atomicfilesaver.h"

#include <cerrno>
#include <memory>
#include <random>
#include <string>

namespace editor {
namespace {

// The error the C library left for the call that just failed; one that left
// none is told as a write error rather than as success.
std::error_code lastError() { return { errno ? errno : EIO, std::generic_category() }; }

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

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
// shows and no other save shares ("x": never one that is there already).
// Short whatever the level's name, so a name too long for the disk is told
// by the rename, not hidden behind this one.
OpenFile openNewFile(const std::filesystem::path& folder, std::filesystem::path& name, std::error_code& error)
{
    constexpr int kAttempts = 100;
    std::random_device entropy;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        name = folder / (".knabbel-" + std::to_string(entropy()) + ".neu");
        errno = 0;
        if (OpenFile file { std::fopen(name.string().c_str(), "wbx") })
            return file;
        if (errno != EEXIST) {
            error = lastError();
            return nullptr;
        }
    }
    error = std::make_error_code(std::errc::file_exists);
    return nullptr;
}

// A level the user may not write is not replaced: opening it for update
// asks the system without changing a byte.
std::error_code mayReplace(const std::filesystem::path& target)
{
    errno = 0;
    if (OpenFile { std::fopen(target.string().c_str(), "r+b") })
        return {};
    return lastError();
}

} // namespace

std::error_code AtomicFileSaver::save(const std::filesystem::path& file, std::string_view bytes)
{
    const std::filesystem::path target = resolvedTarget(file);
    std::error_code error;
    const std::filesystem::file_status old = std::filesystem::status(target, error);
    if (std::filesystem::is_directory(old))
        return std::make_error_code(std::errc::is_a_directory);
    const bool replacing = std::filesystem::is_regular_file(old);
    if (replacing)
        if (const std::error_code refused = mayReplace(target))
            return refused;

    std::filesystem::path fresh;
    error.clear();
    OpenFile out = openNewFile(target.parent_path(), fresh, error);
    if (!out)
        return error;
    error = writeAll(out.get(), bytes);
    // A full disk may only show when the last bytes go out, or at the close.
    errno = 0;
    if (!error && std::fflush(out.get()) != 0)
        error = lastError();
    errno = 0;
    if (std::fclose(out.release()) != 0 && !error)
        error = lastError();
    // A replaced level keeps who may read it.
    if (!error && replacing)
        std::filesystem::permissions(fresh, old.permissions(), error);
    if (!error)
        std::filesystem::rename(fresh, target, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(fresh, ignored);
    }
    return error;
}

std::error_code AtomicFileSaver::writeAll(std::FILE* file, std::string_view bytes)
{
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
        return lastError();
    return {};
}

} // namespace editor
