#pragma once

#include "art/gen/picturesource.h"

#include <array>
#include <string>

namespace art {

// The sizes desktops look up application icons at; each is drawn from the 32-pixel picture.
inline constexpr std::array<int, 6> kIconSizes = { 16, 32, 48, 64, 128, 256 };

// The picture at size x size pixels, each pixel taken from the nearest source pixel, so the
// pixel art stays crisp at every size.
Image scaledNearest(const Image& image, int size);

// An 8-bit RGBA PNG; transparent pixels are fully transparent black. The pixels are
// compressed by a small deflate writer of its own, which keeps the generator free of a
// compression library.
std::string pngBytes(const Image& image);

} // namespace art
