#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "kacheldemo/layout.h"
#include "kacheldemo/seams.h"

namespace kacheldemo {

// An image control: the picture it shows unscaled from its top-left corner.
struct Image {
    PicturePtr Picture;
    int Left = 0;
    int Top = 0;
};

// The demo's rules without any widget: the window shows what this holds.
class Form1 {
public:
    static constexpr std::string_view kTitle = "kacheldemo";
    static constexpr std::string_view kCaption = "Bespiel";
    static constexpr int kMissingTileStatus = 1;

    explicit Form1(Platform platform);

    // Runs once before the window is shown: the box with the draw, then the
    // 16 cells in ascending order. Returns the exit status when a tile cannot
    // be loaded and the program must end without showing the window.
    std::optional<int> Form_Load();

    std::array<Image, layout::kCells> bild1;
    Image Typ;

private:
    Platform platform_;
};

// The text of the box for a tile that is missing or cannot be loaded.
std::string missingTileText(std::string_view name);

} // namespace kacheldemo
