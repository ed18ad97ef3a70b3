#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// A fresh folder for one test, removed again when the test ends.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path write(std::string_view name, std::string_view bytes) const;

private:
    std::filesystem::path path_;
};

std::string readFileBytes(const std::filesystem::path& file);

// The names of everything in the folder, sorted.
std::vector<std::string> namesIn(const std::filesystem::path& folder);
