#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace editor {

// What the editor says when a level could not be saved: the file, the folder
// it was to go into and, from the system's error, why, in German.
std::string saveFailureText(std::string_view name, const std::filesystem::path& folder, std::error_code error);

} // namespace editor
