#include "pngfile.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace art {

namespace {

void putBigU32(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>(value >> shift & 0xff));
}

std::uint32_t crc32(std::string_view bytes)
{
    std::uint32_t crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::uint32_t adler32(std::string_view bytes)
{
    constexpr std::uint32_t modulus = 65521;
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char byte : bytes) {
        a = (a + static_cast<unsigned char>(byte)) % modulus;
        b = (b + a) % modulus;
    }
    return b << 16 | a;
}

void putChunk(std::string& out, std::string_view type, std::string_view data)
{
    putBigU32(out, static_cast<std::uint32_t>(data.size()));
    std::string typed(type);
    typed += data;
    out += typed;
    putBigU32(out, crc32(typed));
}

// A zlib stream of stored blocks, each at most 65535 bytes as deflate allows.
std::string storedZlib(std::string_view raw)
{
    constexpr std::size_t maxBlock = 65535;
    std::string out = { '\x78', '\x01' };
    std::size_t at = 0;
    do {
        const std::size_t length = std::min(maxBlock, raw.size() - at);
        const bool last = at + length == raw.size();
        out.push_back(last ? '\x01' : '\x00');
        const auto len16 = static_cast<std::uint16_t>(length);
        const auto notLen16 = static_cast<std::uint16_t>(~len16);
        out.push_back(static_cast<char>(len16 & 0xff));
        out.push_back(static_cast<char>(len16 >> 8));
        out.push_back(static_cast<char>(notLen16 & 0xff));
        out.push_back(static_cast<char>(notLen16 >> 8));
        out.append(raw.substr(at, length));
        at += length;
    } while (at < raw.size());
    putBigU32(out, adler32(raw));
    return out;
}

} // namespace

Image scaledNearest(const Image& image, int size)
{
    Image scaled { size, size, {} };
    scaled.pixels.reserve(static_cast<std::size_t>(size * size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            scaled.pixels.push_back(image.at(x * image.width / size, y * image.height / size));
    return scaled;
}

std::string pngBytes(const Image& image)
{
    std::string header;
    putBigU32(header, static_cast<std::uint32_t>(image.width));
    putBigU32(header, static_cast<std::uint32_t>(image.height));
    header += { '\x08', '\x06', '\x00', '\x00', '\x00' }; // 8 bits, RGBA, deflate, no filter, no interlace

    std::string raw;
    for (int y = 0; y < image.height; ++y) {
        raw.push_back('\0'); // no filter on this row
        for (int x = 0; x < image.width; ++x) {
            const auto& pixel = image.at(x, y);
            const Rgb colour = pixel.value_or(Rgb {});
            raw += { static_cast<char>(colour.r), static_cast<char>(colour.g), static_cast<char>(colour.b),
                static_cast<char>(pixel ? 0xff : 0) };
        }
    }

    std::string out = "\x89PNG\r\n\x1a\n";
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", storedZlib(raw));
    putChunk(out, "IEND", {});
    return out;
}

} // namespace art
