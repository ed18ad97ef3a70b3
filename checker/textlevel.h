#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace checker {

// A level drawn as text, ten rows of twelve characters: '#' a wall, '.' a
// dot, '-' floor, 'S' the player's start and 'G' the enemy's, both on floor.
// Lines starting with ';' are remarks. The result is the level file the
// editor would write, or nullopt with a reason in `error`.
std::optional<std::string> levelFromText(std::string_view text, std::string& error);

} // namespace checker
