/*
 * Supplies tests with wave files of known content and a way to measure samples. A WaveKind from
 * everyKind() or kindNamed() carries what writeTone() needs: rate and channel count go to tone(),
 * which computes the sine, and the whole kind goes to writeWave(), which has libsndfile encode it.
 * fitTone() works the other way and splits a mono stretch into a sine and a remainder. The only
 * shared state is the table of kinds, built once and constant from then on.
 */
#include "tests/game/wavekinds.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

namespace wavekinds {
namespace {

// Crosses four encodings with six rates, 24 kinds in all. Each name is put together from the same
// values, such as "16-bit 44100 Hz stereo", and is the key kindNamed() compares.
std::vector<WaveKind> pcmAtEveryRate()
{
    struct Encoding {
        const char* what;
        int format;
        float error;
    };
    // Errors are on the scale where full scale is 1.0: 8-bit has 128 steps a side, so two steps
    // are 2/128, about 0.0156.
    const Encoding encodings[]
        = { { "8-bit", SF_FORMAT_PCM_U8, 2.0f / 128 }, { "16-bit", SF_FORMAT_PCM_16, 2.0f / 32768 },
              { "24-bit", SF_FORMAT_PCM_24, 1e-6f }, { "float", SF_FORMAT_FLOAT, 1e-7f } };
    std::vector<WaveKind> kinds;
    for (const Encoding& encoding : encodings) {
        for (const int rate : { 8000, 11025, 22050, 44100, 48000, 96000 }) {
            // Stereo at 44100 Hz alone gives each encoding one two-channel kind without doubling
            // the table.
            const int channels = rate == 44100 ? 2 : 1;
            kinds.push_back(
                { std::string(encoding.what) + " " + std::to_string(rate) + " Hz" + (channels == 2 ? " stereo" : ""),
                    SF_FORMAT_WAV | encoding.format, rate, channels, encoding.error });
        }
    }
    return kinds;
}

} // namespace

const std::vector<WaveKind>& everyKind()
{
    // Built on the first call and kept until the program ends, so references handed out here and
    // by kindNamed() stay valid.
    static const std::vector<WaveKind> kinds = [] {
        std::vector<WaveKind> all = pcmAtEveryRate();
        // Names must differ from each other and from the PCM ones, since kindNamed() returns the
        // first match. SF_ENDIAN_BIG is what turns a WAV into RIFX.
        const std::vector<WaveKind> more = {
            { "A-law 8000 Hz", SF_FORMAT_WAV | SF_FORMAT_ALAW, 8000, 1, 0.03f },
            { "A-law 44100 Hz stereo", SF_FORMAT_WAV | SF_FORMAT_ALAW, 44100, 2, 0.03f },
            { "µ-law 8000 Hz", SF_FORMAT_WAV | SF_FORMAT_ULAW, 8000, 1, 0.03f },
            { "µ-law 22050 Hz", SF_FORMAT_WAV | SF_FORMAT_ULAW, 22050, 1, 0.03f },
            { "IMA ADPCM 22050 Hz", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 22050, 1, 0.05f },
            { "IMA ADPCM 44100 Hz stereo", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 44100, 2, 0.05f },
            { "MS ADPCM 22050 Hz", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 22050, 1, 0.05f },
            { "MS ADPCM 44100 Hz stereo", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 44100, 2, 0.05f },
            { "GSM 6.10 8000 Hz", SF_FORMAT_WAV | SF_FORMAT_GSM610, 8000, 1, 0.25f },
            { "RIFX 16-bit 44100 Hz stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_16 | SF_ENDIAN_BIG, 44100, 2, 2.0f / 32768 },
            { "RIFX 24-bit 48000 Hz", SF_FORMAT_WAV | SF_FORMAT_PCM_24 | SF_ENDIAN_BIG, 48000, 1, 1e-6f },
            { "32-bit 48000 Hz", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 48000, 1, 1e-6f },
            { "double 48000 Hz", SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 48000, 1, 1e-7f },
            { "extensible 24-bit 48000 Hz stereo", SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, 48000, 2, 1e-6f },
            { "extensible 16-bit 48000 Hz 5.1", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 48000, 6, 2.0f / 32768 },
        };
        all.insert(all.end(), more.begin(), more.end());
        return all;
    }();
    return kinds;
}

const WaveKind& kindNamed(std::string_view what)
{
    const std::vector<WaveKind>& kinds = everyKind();
    const auto found
        = std::find_if(kinds.begin(), kinds.end(), [what](const WaveKind& kind) { return kind.what == what; });
    if (found == kinds.end()) {
        // A string_view need not end in a zero byte, so its length is passed along.
        std::fprintf(stderr, "no wave kind \"%.*s\"\n", static_cast<int>(what.size()), what.data());
        std::abort();
    }
    return *found;
}

std::vector<float> tone(int rate, int channels, double ms, double hz)
{
    // Rounded to the nearest frame: 250 ms at 11025 Hz is 2756.25, so 2756 frames.
    const auto frames = static_cast<std::size_t>(std::lround(rate * ms / 1000));
    std::vector<float> samples;
    samples.reserve(frames * static_cast<std::size_t>(channels));
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const auto value
            = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * hz * static_cast<double>(frame) / rate));
        // Samples are interleaved, as sf_writef_float() expects: one equal value per channel, then
        // the next frame.
        samples.insert(samples.end(), static_cast<std::size_t>(channels), value);
    }
    return samples;
}

// Least squares over a sine and a cosine of hz: exact for any stretch, whole
// periods or not.
ToneFit fitTone(std::span<const float> samples, int rate, double hz)
{
    // Sums for the normal equations of samples[i] = a * sin + b * cos.
    double ss = 0, sc = 0, cc = 0, xs = 0, xc = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double phase = 2 * std::numbers::pi * hz * static_cast<double>(i) / rate;
        const double s = std::sin(phase), c = std::cos(phase);
        ss += s * s;
        sc += s * c;
        cc += c * c;
        xs += samples[i] * s;
        xc += samples[i] * c;
    }
    // Zero when sine and cosine cannot be told apart, so the stretch needs at least two samples
    // and hz must not be 0 or half the rate.
    const double determinant = ss * cc - sc * sc;
    const double a = (xs * cc - xc * sc) / determinant;
    const double b = (xc * ss - xs * sc) / determinant;
    // A second pass, because the remainder can only be summed once a and b are known.
    double tone = 0, rest = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double phase = 2 * std::numbers::pi * hz * static_cast<double>(i) / rate;
        const double fitted = a * std::sin(phase) + b * std::cos(phase);
        tone += fitted * fitted;
        rest += (samples[i] - fitted) * (samples[i] - fitted);
    }
    // hypot makes the amplitude independent of the phase. The ratio is of energies and negative
    // when the tone prevails: a remainder of a millionth gives -60 dB. The floor of 1e-30 keeps
    // the logarithm finite, and pure silence comes out as 0 dB.
    return { std::hypot(a, b), 10 * std::log10(std::max(rest, 1e-30) / std::max(tone, 1e-30)) };
}

bool writeWave(const std::filesystem::path& file, const WaveKind& kind, std::span<const float> samples)
{
    SF_INFO info {};
    info.samplerate = kind.rate;
    info.channels = kind.channels;
    info.format = kind.format;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!out)
        return false;
    // libsndfile counts frames, not samples: 882 stereo samples are 441 frames.
    const sf_count_t frames = static_cast<sf_count_t>(samples.size()) / kind.channels;
    const bool written = sf_writef_float(out, samples.data(), frames) == frames;
    // sf_close() stands first so that the file is closed even after a short write; its own failure
    // counts too.
    return sf_close(out) == 0 && written;
}

bool writeTone(const std::filesystem::path& file, const WaveKind& kind, double ms)
{
    return writeWave(file, kind, tone(kind.rate, kind.channels, ms));
}

} // namespace wavekinds
