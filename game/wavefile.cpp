#include "wavefile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>

namespace game {
namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;
// The sub-format GUID of the extensible format past its first two bytes,
// which carry the plain format tag.
constexpr std::array<unsigned char, 14> kSubFormatTail
    = { 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71 };
constexpr int kMaxChannels = 8;
constexpr std::uint32_t kMinRate = 1000;
constexpr std::uint32_t kMaxRate = 384000;

std::uint32_t littleEndian(std::string_view bytes, std::size_t at, std::size_t count)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value |= std::uint32_t { static_cast<unsigned char>(bytes[at + i]) } << (8 * i);
    return value;
}

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    std::uint32_t rate = 0;
    std::size_t blockAlign = 0;
    int bits = 0;
};

std::optional<Format> readFormat(std::string_view chunk)
{
    if (chunk.size() < 16)
        return std::nullopt;
    Format format { static_cast<std::uint16_t>(littleEndian(chunk, 0, 2)), static_cast<int>(littleEndian(chunk, 2, 2)),
        littleEndian(chunk, 4, 4), littleEndian(chunk, 12, 2), static_cast<int>(littleEndian(chunk, 14, 2)) };
    if (format.tag == kExtensible && chunk.size() >= 40
        && std::memcmp(chunk.data() + 26, kSubFormatTail.data(), kSubFormatTail.size()) == 0)
        format.tag = static_cast<std::uint16_t>(littleEndian(chunk, 24, 2));
    return format;
}

// The bytes each sample takes in a frame: what the block alignment gives
// where it fits the sample size, as the format asks; else the sample size
// rounded up to whole bytes, which some writers leave the alignment wrong for.
std::size_t containerBytes(const Format& format)
{
    const std::size_t channels = static_cast<std::size_t>(format.channels);
    const std::size_t fromBits = (static_cast<std::size_t>(format.bits) + 7) / 8;
    if (format.blockAlign % channels == 0 && format.blockAlign / channels >= fromBits)
        return format.blockAlign / channels;
    return fromBits;
}

float integerSample(std::string_view bytes, std::size_t at, std::size_t size)
{
    const std::uint32_t raw = littleEndian(bytes, at, size);
    if (size == 1)
        return (static_cast<float>(raw) - 128.0f) / 128.0f;
    // Shifted to the top of 32 bits, every size is one signed scale.
    const auto top = static_cast<std::int32_t>(raw << (32 - 8 * size));
    return static_cast<float>(static_cast<double>(top) / 2147483648.0);
}

float floatSample(std::string_view bytes, std::size_t at, std::size_t size)
{
    double value = 0;
    if (size == 4) {
        float single;
        const std::uint32_t raw = littleEndian(bytes, at, 4);
        std::memcpy(&single, &raw, 4);
        value = single;
    } else {
        const std::uint64_t raw = littleEndian(bytes, at, 4) | std::uint64_t { littleEndian(bytes, at + 4, 4) } << 32;
        std::memcpy(&value, &raw, 8);
    }
    // Garbage in a float file must not reach the mixer as NaN or a roar.
    if (std::isnan(value))
        return 0.0f;
    return static_cast<float>(std::clamp(value, -1.0, 1.0));
}

// The bytes of one sample, or nullopt for what is not played.
std::optional<std::size_t> playableContainer(const Format& format)
{
    if (format.channels < 1 || format.channels > kMaxChannels || format.rate < kMinRate || format.rate > kMaxRate)
        return std::nullopt;
    const std::size_t container = containerBytes(format);
    if (format.tag == kPcm && format.bits >= 1 && container <= 4)
        return container;
    if (format.tag == kFloat && ((format.bits == 32 && container == 4) || (format.bits == 64 && container == 8)))
        return container;
    return std::nullopt;
}

} // namespace

WaveRead parseWave(std::string_view bytes)
{
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return { std::nullopt, WaveProblem::NotWave };
    // The RIFF size is not trusted: streamed files leave it 0 or at its most.
    std::optional<Format> format;
    std::optional<std::string_view> data;
    std::uint64_t at = 12;
    while (at + 8 <= bytes.size() && !(format && data)) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint64_t size = littleEndian(bytes, at + 4, 4);
        const std::string_view body = bytes.substr(at + 8, size);
        if (id == "fmt " && !format)
            format = readFormat(body);
        else if (id == "data" && !data)
            data = body;
        at += 8 + size + (size & 1);
    }
    if (!format || !data)
        return { std::nullopt, WaveProblem::NotWave };

    const std::optional<std::size_t> playable = playableContainer(*format);
    if (!playable)
        return { std::nullopt, WaveProblem::Unsupported };
    const std::size_t container = *playable;
    const std::size_t frameBytes = container * static_cast<std::size_t>(format->channels);
    const std::size_t frames = data->size() / frameBytes;

    Wave wave { static_cast<int>(format->rate), format->channels, {} };
    wave.samples.reserve(frames * static_cast<std::size_t>(format->channels));
    const bool isFloat = format->tag == kFloat;
    for (std::size_t offset = 0; offset < frames * frameBytes; offset += container)
        wave.samples.push_back(
            isFloat ? floatSample(*data, offset, container) : integerSample(*data, offset, container));
    return { std::move(wave), WaveProblem::None };
}

WaveRead readWaveFile(const std::filesystem::path& file)
{
    std::error_code error;
    // Asked first: what the size of a pipe or a device is, is the library's choice.
    if (!std::filesystem::is_regular_file(file, error))
        return { std::nullopt, WaveProblem::Unreadable };
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        return { std::nullopt, WaveProblem::Unreadable };
    if (size > kMaxSoundFileBytes)
        return { std::nullopt, WaveProblem::TooLarge };
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return { std::nullopt, WaveProblem::Unreadable };
    // One byte more than the size told, so a file that grew past the cap since is caught.
    std::string bytes(static_cast<std::size_t>(size) + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad())
        return { std::nullopt, WaveProblem::Unreadable };
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kMaxSoundFileBytes)
        return { std::nullopt, WaveProblem::TooLarge };
    return parseWave(bytes);
}

} // namespace game
