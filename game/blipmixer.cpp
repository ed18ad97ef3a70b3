/*
 * Keeps a list of sounding voices, each a shared wave with its own position, and adds them
 * together into the caller's buffer. start() appends a voice and extends the count of frames owed,
 * silence included; render() moves the voices on, drops the finished ones and lowers that count.
 * pendingFrames() reads both and so limits what render() gives out.
 */
#include "game/blipmixer.h"

#include <algorithm>

namespace game {

BlipMixer::BlipMixer(int rate, int channels, std::size_t padFrames)
    : rate_(rate)
    , channels_(channels)
    , padFrames_(padFrames)
{
}

void BlipMixer::start(std::shared_ptr<WaveAtRate> wave)
{
    if (!wave || wave->frames() == 0 || wave->rate() != rate_)
        return;
    // The longer of the two counts wins; they are not added. With 450 frames still owed, a blip of
    // 400 and a pad of 100 raise the count to 500, as the blips overlap.
    paddingLeft_ = std::max(paddingLeft_, wave->frames() + padFrames_);
    voices_.push_back({ std::move(wave), 0 });
}

std::size_t BlipMixer::pendingFrames() const
{
    std::size_t pending = paddingLeft_;
    for (const Voice& voice : voices_)
        pending = std::max(pending, voice.framesLeft());
    return pending;
}

// The wave's sample for one output channel: the same channel where the
// counts agree, else all of the frame's channels in one, which also spreads
// a mono blip over every speaker.
float BlipMixer::sampleOf(std::span<const float> frames, int waveChannels, std::size_t frame, int channel) const
{
    // Samples are interleaved by frame: frame 3 of a stereo wave starts at sample 6.
    const std::size_t first = frame * static_cast<std::size_t>(waveChannels);
    if (waveChannels == channels_)
        return frames[first + static_cast<std::size_t>(channel)];
    float sum = 0;
    for (int c = 0; c < waveChannels; ++c)
        sum += frames[first + static_cast<std::size_t>(c)];
    return sum / static_cast<float>(waveChannels);
}

std::size_t BlipMixer::render(std::span<float> out)
{
    const std::size_t channels = static_cast<std::size_t>(channels_);
    // Only whole frames are filled: a buffer of 7 samples at 2 channels takes at most 3 frames and
    // its last sample stays untouched.
    const std::size_t frames = std::min(out.size() / channels, pendingFrames());
    std::fill_n(out.begin(), frames * channels, 0.0f);
    for (Voice& voice : voices_) {
        const std::size_t sounding = std::min(frames, voice.framesLeft());
        // The span starts at the wave's first frame, not at the voice's position, which is why the
        // loop adds voice.position to the frame.
        const std::span<const float> played = voice.wave->upTo(voice.position + sounding);
        for (std::size_t frame = 0; frame < sounding; ++frame) {
            for (int channel = 0; channel < channels_; ++channel)
                out[frame * channels + static_cast<std::size_t>(channel)]
                    += sampleOf(played, voice.wave->channels(), voice.position + frame, channel);
        }
        voice.position += sounding;
    }
    // Clamping waits until every voice is in. For 0.8, 0.7 and -0.6 the sum is 0.9; clamping after
    // each voice would give 0.4.
    for (float& sample : out.first(frames * channels))
        sample = std::clamp(sample, -1.0f, 1.0f);
    std::erase_if(voices_, [](const Voice& voice) { return voice.framesLeft() == 0; });
    // The count is unsigned, so no more than what is left may be taken from it.
    paddingLeft_ -= std::min(paddingLeft_, frames);
    return frames;
}

} // namespace game
