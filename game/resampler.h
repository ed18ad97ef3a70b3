#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "game/wavefile.h"

struct SRC_STATE_tag;

namespace game {

// A wave at the output's rate, through libsamplerate's band-limited sinc
// converter: a tone keeps its pitch, its level and its length, and nothing
// is mirrored into new tones above it or folded down from above the new
// rate's half. The frames are converted a block at a time, only as far as
// they are asked for, so a long sound costs the game no wait when it starts,
// and every blip of the same file shares what has been converted. Memory:
// at most 30 s at the new rate, as the wave holds at most 30 s at its own;
// the wave is let go once all of it is converted.
class WaveAtRate {
public:
    // nullptr for a rate the converter does not reach from the wave's
    // (beyond 256 times up or down). At the wave's own rate nothing is converted.
    static std::shared_ptr<WaveAtRate> of(std::shared_ptr<const Wave> wave, int rate);
    ~WaveAtRate();
    WaveAtRate(const WaveAtRate&) = delete;
    WaveAtRate& operator=(const WaveAtRate&) = delete;

    int rate() const { return rate_; }
    int channels() const { return channels_; }
    // The whole sound's frames at the rate.
    std::size_t frames() const { return frames_; }
    // How many of them have been converted so far.
    std::size_t converted() const;
    // The first `frames` frames (at most frames()), converting what is missing.
    std::span<const float> upTo(std::size_t frames);

private:
    WaveAtRate(std::shared_ptr<const Wave> wave, int rate, SRC_STATE_tag* converter);
    std::size_t roomForBlock() const;
    void convertBlock();

    std::shared_ptr<const Wave> source_; // let go once all is converted
    SRC_STATE_tag* converter_; // nullptr at the wave's own rate and once all is converted
    int rate_;
    int channels_;
    std::size_t frames_;
    double ratio_;
    std::size_t sourceUsed_ = 0; // source frames handed to the converter
    std::vector<float> done_;
};

} // namespace game
