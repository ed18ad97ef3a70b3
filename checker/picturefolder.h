#pragma once

#include <filesystem>

#include "common/datafolder.h"

namespace checker {

// The data folder whose pictures the game would show with a level file, by
// where the file lies. A level in the user's own folder names the shipped
// tiles as well as the user's: it gets the user's folder over the shipped
// data, as an installed game reads them. A level the game reads from its data
// folder gets that folder with all its layers. Any other level is checked as
// the game would play it once it is put, with the pictures beside it, into
// the folder where the game looks first (the user's folder, or the data
// folder of a portable copy): its own folder over all the game's layers.
// `chosen` (the --daten folder, or empty) stands in for the shipped data
// under a level in the user's folder and for all of them elsewhere.
// `places` are the checker's own, installed beside the game.
struct PictureSource {
    datafolder::DataFolder pictures;
    // Where the level is taken to lie; empty where it lies already.
    std::filesystem::path placedIn;
};
PictureSource picturesFor(
    const std::filesystem::path& level, const datafolder::Places& places, const std::filesystem::path& chosen);

} // namespace checker
