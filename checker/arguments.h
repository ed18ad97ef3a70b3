#pragma once

#include <filesystem>
#include <ostream>
#include <variant>
#include <vector>

#include "checker/levelcheck.h"

namespace checker {

// What knabbelcheck is asked to do.
struct Request {
    CheckOptions options;
    // --daten, or empty.
    std::filesystem::path dataFolder;
    bool json = false;
    bool chain = false;
    std::vector<std::filesystem::path> levels;
};

// The most games a bot plays for one level: a million take a few minutes.
inline constexpr int kMostGames = 1'000'000;

// The request, or the status to end with: 0 after the help (on `out`) or the
// version, 2 after an argument it refuses, told in one German line on `err`.
std::variant<Request, int> readArguments(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

} // namespace checker
