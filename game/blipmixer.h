#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "game/resampler.h"

namespace game {

// Renders the blips that are playing into frames of one output format.
// A blip started while others still sound is mixed in over them from the
// next frame on: none is cut short and none waits for the others to end,
// so every blip stays with the dot that started it. The blips come at the
// output's rate (see WaveAtRate); the mixer only matches their channels.
class BlipMixer {
public:
    // padFrames: the silence that follows the end of every blip. A sound
    // server starts a stream only once its buffer holds a least amount, and
    // stops it when it runs dry; the last frames of a blip that reach it
    // after it ran dry (the feeding thread busy a moment) would wait there
    // for the next blip. Followed by a buffer of silence, they never stand
    // alone below that amount, and a blip shorter than the buffer plays too.
    BlipMixer(int rate, int channels, std::size_t padFrames);

    int rate() const { return rate_; }
    int channels() const { return channels_; }

    // A wave at another rate than the output's starts nothing.
    void start(std::shared_ptr<WaveAtRate> wave);
    // Frames still to render: the longest blip still sounding and the silence after it.
    std::size_t pendingFrames() const;
    // Renders the next frames, at most out.size() / channels() and at most
    // pendingFrames(); returns how many.
    std::size_t render(std::span<float> out);

private:
    struct Voice {
        std::shared_ptr<WaveAtRate> wave;
        std::size_t position = 0; // in the wave's frames
        std::size_t framesLeft() const { return wave->frames() - position; }
    };
    float sampleOf(std::span<const float> frames, int waveChannels, std::size_t frame, int channel) const;

    int rate_;
    int channels_;
    std::size_t padFrames_;
    std::size_t paddingLeft_ = 0;
    std::vector<Voice> voices_;
};

} // namespace game
