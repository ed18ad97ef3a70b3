#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Wave files byte by byte, for tests that need one of a given shape.
namespace wavebytes {

inline std::string le(std::uint32_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// A chunk with its pad byte when the body is odd.
inline std::string chunk(std::string_view id, std::string_view body)
{
    std::string out = std::string(id) + le(static_cast<std::uint32_t>(body.size()), 4) + std::string(body);
    if (body.size() % 2 == 1)
        out += '\0';
    return out;
}

inline std::string riff(std::string_view chunks)
{
    return "RIFF" + le(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WAVE" + std::string(chunks);
}

inline std::string format(std::uint16_t tag, int channels, std::uint32_t rate, int bits, int blockAlign)
{
    return le(tag, 2) + le(static_cast<std::uint32_t>(channels), 2) + le(rate, 4)
        + le(rate * static_cast<std::uint32_t>(blockAlign), 4) + le(static_cast<std::uint32_t>(blockAlign), 2)
        + le(static_cast<std::uint32_t>(bits), 2);
}

inline std::string format(std::uint16_t tag, int channels, std::uint32_t rate, int bits)
{
    return format(tag, channels, rate, bits, channels * ((bits + 7) / 8));
}

// The extensible format around a plain tag, as its sub-format GUID.
inline std::string extensible(int channels, std::uint32_t rate, int bits, int validBits, std::uint16_t subTag)
{
    return format(0xFFFE, channels, rate, bits) + le(22, 2) + le(static_cast<std::uint32_t>(validBits), 2) + le(3, 4)
        + le(subTag, 2) + std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
}

inline std::string wave(std::string_view formatBody, std::string_view data)
{
    return riff(chunk("fmt ", formatBody) + chunk("data", data));
}

} // namespace wavebytes
