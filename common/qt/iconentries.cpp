#include "common/qt/iconentries.h"

#include <cstdint>

namespace {

constexpr std::size_t kDirectoryStart = 6;
constexpr std::size_t kEntryBytes = 16;
constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
// No bitmap has more bits a pixel; anything beyond is no depth at all.
constexpr std::uint32_t kMostBits = 32;

std::uint32_t littleEndian(std::string_view bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// Bits a pixel of a PNG: the sample depth times the samples of its colour type.
int pngDepth(std::string_view png)
{
    // The header chunk comes first: length, "IHDR", width, height, depth, colour type.
    constexpr std::size_t kDepthAt = 24;
    constexpr std::size_t kColourTypeAt = 25;
    if (png.size() <= kColourTypeAt)
        return 0;
    const int sampleBits = static_cast<unsigned char>(png[kDepthAt]);
    switch (static_cast<unsigned char>(png[kColourTypeAt])) {
    case 0: // grey
    case 3: // palette
        return sampleBits;
    case 2: // RGB
        return 3 * sampleBits;
    case 4: // grey and alpha
        return 2 * sampleBits;
    case 6: // RGBA
        return 4 * sampleBits;
    default:
        return 0;
    }
}

int headerDepth(std::string_view picture)
{
    if (picture.substr(0, kPngSignature.size()) == kPngSignature)
        return pngDepth(picture);
    // A bitmap entry: an info header, whose bit count is at most 32.
    constexpr std::size_t kBitCountAt = 14;
    constexpr std::uint32_t kInfoHeaderBytes = 40;
    if (picture.size() < kBitCountAt + 2 || littleEndian(picture, 0, 4) < kInfoHeaderBytes)
        return 0;
    const std::uint32_t bits = littleEndian(picture, kBitCountAt, 2);
    return bits <= kMostBits ? static_cast<int>(bits) : 0;
}

int directoryDepth(std::string_view entry)
{
    constexpr std::uint32_t kMostBits = 32;
    if (const std::uint32_t bits = littleEndian(entry, 6, 2); bits > 0 && bits <= kMostBits)
        return static_cast<int>(bits);
    // Only the number of palette colours: 16 colours are 4 bits.
    int depth = 0;
    for (std::uint32_t colours = static_cast<unsigned char>(entry[2]); colours > 1; colours >>= 1)
        ++depth;
    return depth;
}

} // namespace

int iconEntryDepth(std::string_view file, int index)
{
    if (index < 0)
        return 0;
    const std::size_t entryAt = kDirectoryStart + kEntryBytes * static_cast<std::size_t>(index);
    if (file.size() < entryAt + kEntryBytes)
        return 0;
    const std::string_view entry = file.substr(entryAt, kEntryBytes);
    const std::size_t pictureAt = littleEndian(entry, 12, 4);
    const int fromHeader = pictureAt < file.size() ? headerDepth(file.substr(pictureAt)) : 0;
    return fromHeader > 0 ? fromHeader : directoryDepth(entry);
}

int iconEntriesInFile(std::string_view file)
{
    return file.size() < kDirectoryStart ? 0 : static_cast<int>((file.size() - kDirectoryStart) / kEntryBytes);
}
