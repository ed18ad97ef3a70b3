#pragma once

#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Wave files of every kind the game plays, written by libsndfile, so no test
// needs a binary fixture.
namespace wavekinds {

struct WaveKind {
    std::string what;
    int format; // libsndfile's SF_FORMAT_* of container, encoding and byte order
    int rate;
    int channels;
    // How far a decoded sample of a tone may be from the one written, past
    // the first 10 ms, in which adaptive codecs settle: two steps of plain
    // PCM, what a lossy codec makes of a clean tone else.
    float error;
};

// For a table test's failure line.
inline void PrintTo(const WaveKind& kind, std::ostream* out) { *out << kind.what; }

// 8-, 16-, 24-bit and float PCM at 8 to 96 kHz; A-law, µ-law, IMA and MS
// ADPCM, GSM 6.10; RIFX; 32-bit and 64-bit samples; the extensible format.
const std::vector<WaveKind>& everyKind();
// The one of everyKind() of that name; a name not there ends the program.
const WaveKind& kindNamed(std::string_view what);

// A tone of hz at half of full scale for ms, the same in every channel.
std::vector<float> tone(int rate, int channels, double ms, double hz = 1000);

// How much of a mono stretch is a tone of hz: its amplitude, and what is left
// beside it, in dB below the tone.
struct ToneFit {
    double amplitude = 0;
    double restDb = 0;
};
ToneFit fitTone(std::span<const float> samples, int rate, double hz);

// The frames as a wave file of the kind; false when libsndfile refuses.
bool writeWave(const std::filesystem::path& file, const WaveKind& kind, std::span<const float> samples);
// The tone of ms as a wave file of the kind, in all its channels.
bool writeTone(const std::filesystem::path& file, const WaveKind& kind, double ms);

} // namespace wavekinds
