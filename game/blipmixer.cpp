#include "blipmixer.h"

#include <algorithm>
#include <cmath>

namespace game {

BlipMixer::BlipMixer(int rate, int channels, std::size_t padFrames)
    : rate_(rate)
    , channels_(channels)
    , padFrames_(padFrames)
{
}

std::size_t BlipMixer::Voice::framesLeft() const
{
    const double left = static_cast<double>(wave->frames()) - position;
    return left > 0 ? static_cast<std::size_t>(std::ceil(left / step)) : 0;
}

void BlipMixer::start(std::shared_ptr<const Wave> wave)
{
    if (!wave || wave->frames() == 0 || wave->sampleRate <= 0)
        return;
    const double step = static_cast<double>(wave->sampleRate) / rate_;
    voices_.push_back({ std::move(wave), 0.0, step });
    paddingLeft_ = std::max(paddingLeft_, padFrames_);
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
float BlipMixer::sampleOf(const Voice& voice, std::size_t frame, int channel) const
{
    const Wave& wave = *voice.wave;
    if (frame >= wave.frames())
        return 0.0f;
    const std::size_t first = frame * static_cast<std::size_t>(wave.channels);
    if (wave.channels == channels_)
        return wave.samples[first + static_cast<std::size_t>(channel)];
    float sum = 0;
    for (int c = 0; c < wave.channels; ++c)
        sum += wave.samples[first + static_cast<std::size_t>(c)];
    return sum / static_cast<float>(wave.channels);
}

std::size_t BlipMixer::render(std::span<float> out)
{
    const std::size_t channels = static_cast<std::size_t>(channels_);
    const std::size_t frames = std::min(out.size() / channels, pendingFrames());
    std::fill_n(out.begin(), frames * channels, 0.0f);
    for (Voice& voice : voices_) {
        const std::size_t sounding = std::min(frames, voice.framesLeft());
        for (std::size_t frame = 0; frame < sounding; ++frame) {
            // Linear between the two wave frames around the position: a blip
            // keeps its pitch and length at any output rate.
            const double position = voice.position + static_cast<double>(frame) * voice.step;
            const auto before = static_cast<std::size_t>(position);
            const auto weight = static_cast<float>(position - static_cast<double>(before));
            for (int channel = 0; channel < channels_; ++channel) {
                const float a = sampleOf(voice, before, channel);
                const float b = sampleOf(voice, before + 1, channel);
                out[frame * channels + static_cast<std::size_t>(channel)] += a + (b - a) * weight;
            }
        }
        voice.position += static_cast<double>(frames) * voice.step;
    }
    for (float& sample : out.first(frames * channels))
        sample = std::clamp(sample, -1.0f, 1.0f);
    std::erase_if(voices_, [](const Voice& voice) { return voice.framesLeft() == 0; });
    paddingLeft_ -= std::min(paddingLeft_, frames);
    return frames;
}

} // namespace game
