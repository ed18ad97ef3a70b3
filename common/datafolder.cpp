#include "common/datafolder.h"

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

std::filesystem::path shippedFrom(const std::filesystem::path& programFolder)
{
    // Normal form, so a message shows /usr/share/knabbel/data and not /usr/bin/../share/...
    return (programFolder / ".." / "share" / "knabbel" / "data").lexically_normal();
}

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

DataFolder::DataFolder(std::filesystem::path folder)
    : layers_ { std::move(folder) }
{
}

DataFolder::DataFolder(std::filesystem::path own, std::filesystem::path shipped)
    : layers_ { std::move(own), std::move(shipped) }
{
}

DataFolder::DataFolder(std::vector<std::filesystem::path> layers)
    : layers_(layers.empty() ? std::vector<std::filesystem::path>(1) : std::move(layers))
{
}

std::filesystem::path DataFolder::ownForWriting() const
{
    // A folder that cannot be made is told by the save that then fails.
    std::error_code error;
    std::filesystem::create_directories(own(), error);
    return own();
}

DataFolder locate(const Places& places)
{
    std::error_code error;
    const std::filesystem::path portable = beside(places.program);
    if (places.user.empty() || std::filesystem::is_directory(portable, error))
        return DataFolder(portable);
    const std::filesystem::path shipped = shippedFrom(places.program);
    if (!std::filesystem::is_directory(shipped, error))
        return DataFolder(portable);
    return DataFolder(places.user, shipped);
}

std::optional<std::filesystem::path> find(const DataFolder& folder, std::string_view name)
{
    for (const std::filesystem::path& layer : folder.layers())
        if (std::optional<std::filesystem::path> file = find(layer, name))
            return file;
    return std::nullopt;
}

std::vector<std::string> listFiles(const DataFolder& folder, std::string_view extension)
{
    std::vector<std::string> names;
    const std::vector<std::filesystem::path>& layers = folder.layers();
    for (auto layer = layers.begin(); layer != layers.end(); ++layer)
        for (std::string& name : listFiles(*layer, extension)) {
            // Shadowed when a layer above would answer for the name: listing it
            // would offer a file that choosing it never opens.
            const bool shadowed = std::any_of(layers.begin(), layer,
                [&name](const std::filesystem::path& above) { return find(above, name).has_value(); });
            if (!shadowed)
                names.push_back(std::move(name));
        }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace datafolder
