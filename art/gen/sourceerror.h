#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace art {

// A mistake in a source file, told with the file and line so it can be fixed there.
class SourceError : public std::runtime_error {
public:
    SourceError(const std::filesystem::path& file, int line, const std::string& what)
        : std::runtime_error(file.filename().string() + (line > 0 ? ":" + std::to_string(line) : "") + ": " + what)
    {
    }
};

} // namespace art
