#pragma once

#include "common/picture.h"

namespace editor {

// A picture control of the editor window: where it stands (in twips), whether
// it has a single-line border, and what it shows.
struct Image {
    int Left = 0;
    int Top = 0;
    int BorderStyle = 0;
    PicturePtr Picture;
};

// The load frame; its list and button live in the window.
struct Frame {
    bool Visible = false;
};

} // namespace editor
