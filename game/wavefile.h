#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

// The blip of a dot is a short sound: a mebibyte holds more than five seconds
// of 16-bit stereo at 44.1 kHz, and its samples take four at most once decoded.
inline constexpr std::uintmax_t kMaxSoundFileBytes = std::uintmax_t { 1 } << 20;

// The sound of a wave file: every sample from -1 to 1, the samples of one
// frame (one per channel) side by side.
struct Wave {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

enum class WaveProblem {
    None,
    Unreadable, // missing, no regular file, or the read failed
    TooLarge, // beyond kMaxSoundFileBytes
    NotWave, // no RIFF/WAVE with a format and a data chunk
    Unsupported, // an encoding, sample size, channel count or rate that is not played
};

struct WaveRead {
    std::optional<Wave> wave;
    WaveProblem problem = WaveProblem::None;
};

// Integer PCM of 8 (unsigned) to 32 bits and floating point of 32 or 64 bits,
// plain or in the extensible format, 1 to 8 channels. Any bytes are safe: a
// chunk that runs past the end is taken as far as it goes, a part frame at the
// end is dropped.
WaveRead parseWave(std::string_view bytes);

// Reads at most kMaxSoundFileBytes, and only from a regular file, so a named
// pipe or a device under the name is never opened.
WaveRead readWaveFile(const std::filesystem::path& file);

} // namespace game
