#pragma once

#include "art/gen/picturesource.h"

#include <optional>
#include <string>

namespace art {

// A Windows bitmap: BITMAPINFOHEADER, 24 bits a pixel, rows bottom-up, each padded to 4 bytes.
// Empty when the picture has a transparent pixel, which such a bitmap cannot hold.
std::optional<std::string> bmpBytes(const Image& image);

// A Windows icon with one image of 16 colours (4 bits a pixel) and an AND mask for the
// transparent pixels. Colour 0 is black, so a transparent pixel (colour 0 under a set mask
// bit) leaves the background as it is. Empty when the picture needs more than 16 colours.
std::optional<std::string> icoBytes(const Image& image);

} // namespace art
