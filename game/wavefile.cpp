#include "game/wavefile.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <string>

#include "common/regularfile.h"

namespace game {
namespace {

// libsndfile reads the file's bytes from memory through these.
struct ByteCursor {
    std::string_view bytes;
    sf_count_t at = 0;
};

sf_count_t lengthOf(void* cursor) { return static_cast<sf_count_t>(static_cast<ByteCursor*>(cursor)->bytes.size()); }

sf_count_t seekTo(sf_count_t offset, int whence, void* user)
{
    auto& cursor = *static_cast<ByteCursor*>(user);
    const sf_count_t from = whence == SEEK_CUR ? cursor.at : whence == SEEK_END ? lengthOf(user) : 0;
    // As on a file: before the start is an error, past the end reads nothing.
    if (offset < -from || offset > std::numeric_limits<sf_count_t>::max() - from)
        return -1;
    cursor.at = from + offset;
    return cursor.at;
}

sf_count_t readInto(void* into, sf_count_t count, void* user)
{
    auto& cursor = *static_cast<ByteCursor*>(user);
    const sf_count_t taken = std::clamp<sf_count_t>(count, 0, std::max<sf_count_t>(0, lengthOf(user) - cursor.at));
    if (taken > 0)
        std::memcpy(into, cursor.bytes.data() + cursor.at, static_cast<std::size_t>(taken));
    cursor.at += taken;
    return taken;
}

sf_count_t writeNothing(const void*, sf_count_t, void*) { return 0; }

sf_count_t positionOf(void* cursor) { return static_cast<ByteCursor*>(cursor)->at; }

bool isWaveContainer(std::string_view bytes)
{
    return bytes.size() >= 12 && (bytes.starts_with("RIFF") || bytes.starts_with("RIFX"))
        && bytes.substr(8, 4) == "WAVE";
}

// Decoded a block at a time; the block's size does not grow with the channels a header claims.
constexpr sf_count_t kBlockSamples = 16384;

float playableSample(float sample)
{
    // Garbage in a float file must not reach the mixer as NaN or a roar.
    return std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f);
}

// Appends frames of the file's channels as the wave's: the same where they
// are one or two, else all of a frame's channels mixed into one.
void appendFrames(std::vector<float>& into, const float* frames, sf_count_t count, int channels)
{
    if (channels <= 2) {
        std::transform(frames, frames + count * channels, std::back_inserter(into), playableSample);
        return;
    }
    for (sf_count_t frame = 0; frame < count; ++frame) {
        float sum = 0;
        for (int channel = 0; channel < channels; ++channel)
            sum += playableSample(frames[frame * channels + channel]);
        into.push_back(sum / static_cast<float>(channels));
    }
}

WaveProblem problemOf(RegularFile::Refusal refusal)
{
    switch (refusal) {
    case RegularFile::Refusal::Missing:
        return WaveProblem::Missing;
    case RegularFile::Refusal::NotRegular:
        return WaveProblem::NotRegular;
    case RegularFile::Refusal::None:
    case RegularFile::Refusal::Unreadable:
        break;
    }
    return WaveProblem::Unreadable;
}

} // namespace

WaveRead decodeWave(std::string_view bytes)
{
    if (bytes.size() > kMaxSoundFileBytes)
        return { std::nullopt, WaveProblem::TooLarge };
    // Only the wave reader of libsndfile sees the bytes, not its other formats'.
    if (!isWaveContainer(bytes))
        return { std::nullopt, WaveProblem::NotWave };
    SF_VIRTUAL_IO io { lengthOf, seekTo, readInto, writeNothing, positionOf };
    ByteCursor cursor { bytes };
    SF_INFO info {};
    const std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> file(sf_open_virtual(&io, SFM_READ, &info, &cursor), sf_close);
    if (!file || info.channels < 1)
        return { std::nullopt, WaveProblem::BadHeader };
    if (info.samplerate < kMinSoundRate || info.samplerate > kMaxSoundRate)
        return { std::nullopt, WaveProblem::RateOutOfRange, false, info.samplerate };

    const sf_count_t channels = info.channels;
    const sf_count_t mostFrames = sf_count_t { kMaxSoundSeconds } * info.samplerate;
    Wave wave { info.samplerate, info.channels <= 2 ? info.channels : 1, {} };
    wave.samples.reserve(static_cast<std::size_t>(std::clamp<sf_count_t>(info.frames, 0, mostFrames) * wave.channels));
    std::vector<float> block(static_cast<std::size_t>(std::max(kBlockSamples, channels)));
    const sf_count_t blockFrames = static_cast<sf_count_t>(block.size()) / channels;
    sf_count_t decoded = 0;
    while (decoded < mostFrames) {
        const sf_count_t got = sf_readf_float(file.get(), block.data(), std::min(blockFrames, mostFrames - decoded));
        if (got <= 0)
            break;
        appendFrames(wave.samples, block.data(), got, info.channels);
        decoded += got;
    }
    const bool cutShort = decoded == mostFrames && sf_readf_float(file.get(), block.data(), 1) > 0;
    return { std::move(wave), WaveProblem::None, cutShort };
}

WaveRead readWaveFile(const std::filesystem::path& file)
{
    RegularFile opened(file);
    if (!opened.isOpen())
        return { std::nullopt, problemOf(opened.refusal()) };
    if (opened.size() > kMaxSoundFileBytes)
        return { std::nullopt, WaveProblem::TooLarge };
    // One byte more than the size it was opened with, so a file that grew past the cap since is caught.
    std::string bytes(static_cast<std::size_t>(opened.size()) + 1, '\0');
    const std::optional<std::size_t> got = opened.read(bytes);
    if (!got)
        return { std::nullopt, WaveProblem::Unreadable };
    bytes.resize(*got);
    return decodeWave(bytes);
}

} // namespace game
