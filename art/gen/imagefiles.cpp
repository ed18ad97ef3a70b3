/*
 * Encodes a rendered Image as the bytes of a Windows bitmap or icon, built front to back in one
 * string. Both formats share the info header and the rule that a row fills whole 4-byte units, so
 * all sizes are computed before the first byte is written. An empty result means that the format
 * cannot hold the picture, and the caller words the error.
 */
#include "art/gen/imagefiles.h"

#include "art/gen/bytes.h"

#include <algorithm>

namespace art {

namespace {

constexpr std::uint32_t kInfoHeaderSize = 40;

// Rounds the bits of a row up to whole 32-bit units and returns bytes. Five pixels of 24 bits are
// 120 bits; (120 + 31) / 32 is 4 units, so 16 bytes for 15 bytes of colour.
std::uint32_t paddedRowBytes(int width, int bitsPerPixel)
{
    return (static_cast<std::uint32_t>(width * bitsPerPixel) + 31) / 32 * 4;
}

void putInfoHeader(std::string& out, int width, int height, std::uint16_t bitsPerPixel, std::uint32_t imageBytes,
    std::uint32_t coloursUsed)
{
    putU32(out, kInfoHeaderSize);
    putI32(out, width);
    putI32(out, height);
    putU16(out, 1); // planes
    putU16(out, bitsPerPixel);
    putU32(out, 0); // no compression
    putU32(out, imageBytes);
    putI32(out, 0); // no preferred resolution
    putI32(out, 0);
    putU32(out, coloursUsed);
    putU32(out, 0); // all colours important
}

// resize fills the gap with zero bytes. The row must not be longer than rowBytes already, or its
// end would be cut off.
void padTo(std::string& out, std::size_t rowStart, std::uint32_t rowBytes) { out.resize(rowStart + rowBytes, '\0'); }

} // namespace

std::optional<std::string> bmpBytes(const Image& image)
{
    // This check is what allows the pixel loop below to dereference each pixel without looking.
    if (std::any_of(image.pixels.begin(), image.pixels.end(), [](const auto& p) { return !p; }))
        return std::nullopt;
    const std::uint32_t rowBytes = paddedRowBytes(image.width, 24);
    const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(image.height);
    constexpr std::uint32_t fileHeaderSize = 14;
    std::string out = "BM";
    putU32(out, fileHeaderSize + kInfoHeaderSize + pixelBytes);
    putU32(out, 0); // reserved
    putU32(out, fileHeaderSize + kInfoHeaderSize);
    putInfoHeader(out, image.width, image.height, 24, pixelBytes, 0);
    // A positive height in the header means that the bottom row comes first.
    for (int y = image.height - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        for (int x = 0; x < image.width; ++x) {
            const Rgb& p = *image.at(x, y);
            out.push_back(static_cast<char>(p.b));
            out.push_back(static_cast<char>(p.g));
            out.push_back(static_cast<char>(p.r));
        }
        padTo(out, rowStart, rowBytes);
    }
    return out;
}

std::optional<std::string> icoBytes(const Image& image)
{
    constexpr std::size_t paletteSize = 16;
    // Black is put in before the pixels are looked at, so it has index 0 even when the picture
    // doesn't use it.
    std::vector<Rgb> palette { Rgb {} };
    for (const auto& pixel : image.pixels)
        if (pixel && std::find(palette.begin(), palette.end(), *pixel) == palette.end())
            palette.push_back(*pixel);
    // The directory entry stores width and height in one byte each, hence the limit of 255.
    if (palette.size() > paletteSize || image.width > 255 || image.height > 255)
        return std::nullopt;
    // Fills the unused entries with black, since the file holds a table of exactly 16 colours.
    palette.resize(paletteSize);

    const std::uint32_t colourRowBytes = paddedRowBytes(image.width, 4);
    const std::uint32_t maskRowBytes = paddedRowBytes(image.width, 1);
    // A 32 x 32 icon has 16 colour bytes and 4 mask bytes a row, so 640 bytes; with the header and
    // the 64-byte palette the resource takes 744.
    const std::uint32_t imageBytes = (colourRowBytes + maskRowBytes) * static_cast<std::uint32_t>(image.height);
    constexpr std::uint32_t directorySize = 6 + 16;
    const std::uint32_t resourceBytes = kInfoHeaderSize + 4 * paletteSize + imageBytes;

    std::string out;
    putU16(out, 0); // reserved
    putU16(out, 1); // an icon, not a cursor
    putU16(out, 1); // one image
    out.push_back(static_cast<char>(image.width));
    out.push_back(static_cast<char>(image.height));
    out.push_back(static_cast<char>(paletteSize));
    out.push_back('\0');
    putU16(out, 1); // planes
    putU16(out, 4); // bits a pixel
    putU32(out, resourceBytes);
    putU32(out, directorySize);

    // The height counts the colour image and the mask together, as icons require.
    putInfoHeader(out, image.width, 2 * image.height, 4, imageBytes, paletteSize);
    for (const Rgb& colour : palette) {
        out.push_back(static_cast<char>(colour.b));
        out.push_back(static_cast<char>(colour.g));
        out.push_back(static_cast<char>(colour.r));
        out.push_back('\0');
    }
    for (int y = image.height - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        for (int x = 0; x < image.width; x += 2) {
            // Two pixels share a byte, the left one in the high half: indexes 3 and 1 give 0x31.
            // Transparent pixels and the half past an odd right edge keep index 0.
            unsigned both = 0;
            for (int half = 0; half < 2; ++half) {
                unsigned index = 0;
                if (x + half < image.width && image.at(x + half, y))
                    index = static_cast<unsigned>(
                        std::find(palette.begin(), palette.end(), *image.at(x + half, y)) - palette.begin());
                both = both << 4 | index;
            }
            out.push_back(static_cast<char>(both));
        }
        padTo(out, rowStart, colourRowBytes);
    }
    // The mask follows the whole colour image, also bottom row first. The leftmost of eight pixels
    // takes the highest bit, and positions past the right edge stay 0.
    for (int y = image.height - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        for (int x = 0; x < image.width; x += 8) {
            unsigned bits = 0;
            for (int bit = 0; bit < 8; ++bit)
                bits = bits << 1 | ((x + bit < image.width && !image.at(x + bit, y)) ? 1u : 0u);
            out.push_back(static_cast<char>(bits));
        }
        padTo(out, rowStart, maskRowBytes);
    }
    return out;
}

} // namespace art
