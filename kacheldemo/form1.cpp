#include "kacheldemo/form1.h"

#include <cstdint>

#include "kacheldemo/terrain.h"

namespace kacheldemo {

Form1::Form1(Platform platform)
    : platform_(platform)
{
    for (int i = 0; i < layout::kCells; ++i)
        bild1[i] = { nullptr, layout::cellLeft(i), layout::cellTop(i) };
    Typ = { platform_.pictures.builtIn(BuiltInPicture::Typ), layout::kSpriteLeft, layout::kSpriteTop };
}

std::optional<int> Form1::Form_Load()
{
    // The box shows the draw before any draw is made, so it always reads 0.
    std::int16_t draw = 0;
    platform_.dialogs.messageBox(std::to_string(draw), boxstyle::kOk);

    for (Image& cell : bild1) {
        draw = drawOf(platform_.random.next());
        const std::string_view name = tileOf(draw);
        // A bare name, so the file is taken from the current working folder.
        PicturePtr picture = platform_.pictures.load(std::filesystem::path(name));
        if (!picture) {
            platform_.dialogs.messageBox(missingTileText(name), boxstyle::kWarning);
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
