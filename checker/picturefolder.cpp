/*
 * Picks the picture layers for a level by comparing its folder with those of the game, first match
 * first. The user's folder is tested before `chosen` returns alone, since there `chosen` replaces
 * only the shipped layer.
 */
#include "checker/picturefolder.h"

#include <algorithm>

namespace checker {
namespace {

bool sameFolder(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code error;
    // With an error code, equivalent does not throw: a folder that does not exist gives false, so
    // it matches nothing.
    return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, error);
}

} // namespace

PictureSource picturesFor(
    const std::filesystem::path& level, const datafolder::Places& places, const std::filesystem::path& chosen)
{
    // A bare file name lies in the current folder.
    const std::filesystem::path own = std::filesystem::absolute(level).parent_path();
    const datafolder::DataFolder game = datafolder::locate(places);
    if (sameFolder(own, places.user))
        return { datafolder::DataFolder(places.user, chosen.empty() ? game.shipped() : chosen), {} };
    if (!chosen.empty())
        return { datafolder::DataFolder(chosen), {} };
    const auto& layers = game.layers();
    if (std::any_of(layers.begin(), layers.end(), [&](const auto& layer) { return sameFolder(own, layer); }))
        return { game, {} };
    // The level's own folder comes first, so its pictures go before the game's.
    std::vector<std::filesystem::path> placed { own };
    placed.insert(placed.end(), layers.begin(), layers.end());
    return { datafolder::DataFolder(std::move(placed)), game.own() };
}

} // namespace checker
