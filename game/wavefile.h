#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

// A file is read whole before it is decoded, so this is the most it takes in
// memory: 16 MiB hold 95 s of CD sound, more than the longest that plays.
inline constexpr std::uintmax_t kMaxSoundFileBytes = std::uintmax_t { 16 } << 20;
// What is decoded of a longer sound: at most kMaxSoundRate and two channels
// (more are mixed into one), so 30 s take at most 46 MB as floats, and
// 11.5 MB for CD sound.
inline constexpr int kMaxSoundSeconds = 30;
// The rates a wave may have: from the lowest a telephone ever used to the
// highest of common audio hardware; every ratio between them is one the
// resampler takes.
inline constexpr int kMinSoundRate = 1000;
inline constexpr int kMaxSoundRate = 192000;

// The sound of a wave file: every sample from -1 to 1, the samples of one
// frame (one per channel, one or two) side by side.
struct Wave {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

enum class WaveProblem {
    None,
    Missing, // no such file
    NotRegular, // a folder, a named pipe, a device, ...
    Unreadable, // the open or the read failed
    TooLarge, // beyond kMaxSoundFileBytes
    NotWave, // no RIFF or RIFX WAVE file
    BadHeader, // a wave whose header libsndfile cannot read, or whose encoding it does not know
    RateOutOfRange, // a rate below kMinSoundRate or above kMaxSoundRate
};

struct WaveRead {
    std::optional<Wave> wave;
    WaveProblem problem = WaveProblem::None;
    // The sound goes on past kMaxSoundSeconds; the wave holds its beginning.
    bool cutShort = false;
    // The rate the header gives, for RateOutOfRange.
    int headerRate = 0;
};

// Every encoding libsndfile decodes in a RIFF or RIFX wave: integer PCM of 8
// to 32 bits, floating point, A-law, µ-law, IMA and MS ADPCM, GSM 6.10, ...
// Any bytes are safe; more than kMaxSoundFileBytes are refused as a file of
// that size is.
WaveRead decodeWave(std::string_view bytes);

// Reads at most kMaxSoundFileBytes, and only from a regular file: a named
// pipe or a device under the name is refused, never waited for or read.
WaveRead readWaveFile(const std::filesystem::path& file);

} // namespace game
