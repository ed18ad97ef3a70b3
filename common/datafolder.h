#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The data folder beside the programs and the names looked up in it.
namespace datafolder {

// The folder "data" beside the program.
std::filesystem::path beside(const std::filesystem::path& programFolder);

// A name from a level file or a list is a bare file name: no folder part,
// no drive, not "." or "..", no NUL. Anything else must not reach a file
// outside the data folder.
bool isBareName(std::string_view name);

// The regular file of that name in the folder: the exact name first, else one whose
// name differs only in ASCII letter case (the first in name order, so the
// choice is stable). nullopt when the name is not bare, longer than any file
// system allows, or nothing matches.
std::optional<std::filesystem::path> find(const std::filesystem::path& folder, std::string_view name);

// Bare names of the regular files in the folder whose extension matches
// (".bmp", ".lvl"; letter case ignored), sorted by name. Empty when the
// folder cannot be listed.
std::vector<std::string> listFiles(const std::filesystem::path& folder, std::string_view extension);

} // namespace datafolder
