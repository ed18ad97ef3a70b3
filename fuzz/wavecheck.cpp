/*
 * Decodes the bytes and tests the result against the decoder's own limits, then passes a wave with
 * usable channels and rate on to the resampler. The checks run from the outside in: wave or
 * problem, then channels and rate, then length, then the samples. Later steps calculate with the
 * values that earlier ones have tested, so their order matters. Both functions write to the same
 * list of findings.
 */
#include "fuzz/wavecheck.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "game/resampler.h"
#include "game/wavefile.h"

namespace robustness {
namespace {

// A rate sound servers often insist on, unlike most files' own.
constexpr int kSinkRate = 44100;

void checkResampled(const game::Wave& wave, std::vector<std::string>& findings)
{
    const auto converted = game::WaveAtRate::of(std::make_shared<const game::Wave>(wave), kSinkRate);
    if (!converted) {
        findings.push_back("not resampled from " + std::to_string(wave.sampleRate) + " Hz");
        return;
    }
    // The length is rounded to the nearest frame: 100 frames at 8000 Hz give 100 * 44100 / 8000 =
    // 551.25, so 551 are wanted. The cast to double comes first so that the division keeps its
    // fraction.
    const auto wanted = std::lround(static_cast<double>(wave.frames()) * kSinkRate / wave.sampleRate);
    if (converted->rate() != kSinkRate || converted->channels() != wave.channels
        || converted->frames() != static_cast<std::size_t>(wanted))
        findings.push_back("resampled to other rate, channels or length");
    const std::span<const float> samples = converted->upTo(converted->frames());
    // The span counts samples, not frames, so a stereo wave must give two for each frame.
    if (samples.size() != converted->frames() * static_cast<std::size_t>(wave.channels))
        findings.push_back("resampled to " + std::to_string(samples.size()) + " samples");
    if (!std::all_of(samples.begin(), samples.end(), [](float sample) { return std::isfinite(sample); }))
        findings.push_back("a resampled sample that is no number");
}

} // namespace

std::vector<std::string> checkWave(std::string_view bytes)
{
    std::vector<std::string> findings;
    const game::WaveRead read = game::decodeWave(bytes);
    // Equal sides are the fault: both true means a wave together with a problem, both false
    // neither of them.
    if (read.wave.has_value() == (read.problem != game::WaveProblem::None))
        findings.push_back("a wave and a problem at once, or neither");
    if (!read.wave)
        return findings;
    const game::Wave& wave = *read.wave;
    if (wave.channels != 1 && wave.channels != 2)
        findings.push_back(std::to_string(wave.channels) + " channels");
    if (wave.sampleRate < game::kMinSoundRate || wave.sampleRate > game::kMaxSoundRate)
        findings.push_back("rate " + std::to_string(wave.sampleRate));
    // The remainder below divides by the channel count and checkResampled by the rate, so a wave
    // that failed on either goes no further.
    if (!findings.empty())
        return findings;
    if (wave.samples.size() % static_cast<std::size_t>(wave.channels) != 0)
        findings.push_back("a part frame at the end");
    const auto mostFrames
        = static_cast<std::size_t>(game::kMaxSoundSeconds) * static_cast<std::size_t>(wave.sampleRate);
    // A sound that was cut short must fill the limit exactly; one that was not may have any length
    // up to it.
    if (wave.frames() > mostFrames || (read.cutShort && wave.frames() != mostFrames))
        findings.push_back(std::to_string(wave.frames()) + " frames, cut short " + std::to_string(read.cutShort));
    for (const float sample : wave.samples) {
        // Written as a negated range because every comparison with NaN is false, so NaN is caught
        // as well. The break keeps a bad wave from adding a finding for each sample.
        if (!(sample >= -1.0f && sample <= 1.0f)) {
            findings.push_back("a sample beyond full scale or no number");
            break;
        }
    }
    checkResampled(wave, findings);
    return findings;
}

} // namespace robustness
