#pragma once

#include <filesystem>

#include "common/datafolder.h"

namespace checker {

// The data folder whose pictures the game would show with a level file, by
// where the file lies. A level in the user's own folder names the shipped
// tiles as well as the user's: it gets the user's folder over the shipped
// data, as an installed game reads them. A level the game reads from its data
// folder gets that folder with all its layers. Any other level gets its own
// folder. `chosen` (the --daten folder, or empty) stands in for the shipped
// data under a level in the user's folder and for the own folder elsewhere.
// `places` are the checker's own, installed beside the game.
datafolder::DataFolder picturesFor(
    const std::filesystem::path& level, const datafolder::Places& places, const std::filesystem::path& chosen);

} // namespace checker
