#include "form1.h"

#include <cstdint>

#include "terrain.h"

namespace kacheldemo {

Form1::Form1(Platform platform)
    : platform_(platform)
{
    for (int i = 0; i < layout::kCells; ++i)
        bild1[i] = { nullptr, layout::cellLeft(i), layout::cellTop(i) };
    Typ = { platform_.pictures.sprite(), layout::kSpriteLeft, layout::kSpriteTop };
}

std::optional<int> Form1::Form_Load()
{
    // The box shows the draw before any draw is made, so it always reads 0.
    std::int16_t draw = 0;
    platform_.dialogs.messageBox(std::to_string(draw), BoxIcon::None);

    for (Image& cell : bild1) {
        draw = drawOf(platform_.random.next());
        const std::string_view name = tileOf(draw);
        PicturePtr picture = platform_.pictures.load(std::string(name));
        if (!picture) {
            platform_.dialogs.messageBox(missingTileText(name), BoxIcon::Error);
            return kMissingTileStatus;
        }
        cell.Picture = std::move(picture);
    }
    return std::nullopt;
}

std::string missingTileText(std::string_view name)
{
    return "Das Bild " + std::string(name) + " fehlt im aktuellen Ordner oder kann nicht geladen werden.";
}

} // namespace kacheldemo
