#pragma once

#include <filesystem>

// The user's own data folder, where the editor of an installed copy saves:
// ~/.local/share/knabbel on Linux, one for the game and the editor alike;
// empty when the system knows no place for it.
std::filesystem::path userDataFolder();

// The folder the running program lies in.
std::filesystem::path programFolder();
