#include "datafolder.h"

#include <algorithm>
#include <string>

namespace datafolder {
namespace {

char foldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return foldAscii(x) == foldAscii(y); });
}

bool endsWithIgnoringCase(std::string_view name, std::string_view suffix)
{
    return name.size() >= suffix.size() && equalIgnoringCase(name.substr(name.size() - suffix.size()), suffix);
}

} // namespace

std::filesystem::path beside(const std::filesystem::path& programFolder) { return programFolder / "data"; }

bool isBareName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

std::optional<std::filesystem::path> find(const std::filesystem::path& folder, std::string_view name)
{
    // No file system takes a longer name (255 UTF-16 units at most), and
    // building and asking for a path of a megabyte, cell after cell, would
    // stall a load for many seconds.
    constexpr std::size_t kLongestName = 1024;
    if (name.size() > kLongestName || !isBareName(name))
        return std::nullopt;
    // Only a regular file is a file to read: opening a named pipe in the data
    // folder would wait for a writer that never comes, and a folder is no picture.
    std::error_code error;
    std::filesystem::path exact = folder / std::string(name);
    if (std::filesystem::is_regular_file(exact, error))
        return exact;

    std::optional<std::string> match;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string candidate = it->path().filename().string();
        std::error_code kind;
        if (equalIgnoringCase(candidate, name) && (!match || candidate < *match) && it->is_regular_file(kind))
            match = candidate;
    }
    if (!match)
        return std::nullopt;
    return folder / *match;
}

std::vector<std::string> listFiles(const std::filesystem::path& folder, std::string_view extension)
{
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (endsWithIgnoringCase(name, extension) && it->is_regular_file(error))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace datafolder
