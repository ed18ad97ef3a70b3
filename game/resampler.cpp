#include "game/resampler.h"

#include <samplerate.h>

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Medium is as clean as the best (97 dB) over 90 % of the band, at a few
// times its speed; above that a blip has nothing a player hears.
constexpr int kConverter = SRC_SINC_MEDIUM_QUALITY;
// Source frames a step of the converter takes: a few milliseconds of sound,
// so a feed of the sink converts little more than it plays.
constexpr std::size_t kBlockFrames = 1024;

} // namespace

std::shared_ptr<WaveAtRate> WaveAtRate::of(std::shared_ptr<const Wave> wave, int rate)
{
    if (!wave || wave->channels < 1 || wave->sampleRate <= 0 || rate <= 0)
        return nullptr;
    SRC_STATE* converter = nullptr;
    if (wave->sampleRate != rate) {
        int error = 0;
        if (!src_is_valid_ratio(static_cast<double>(rate) / wave->sampleRate)
            || !(converter = src_new(kConverter, wave->channels, &error)))
            return nullptr;
    }
    return std::shared_ptr<WaveAtRate>(new WaveAtRate(std::move(wave), rate, converter));
}

WaveAtRate::WaveAtRate(std::shared_ptr<const Wave> wave, int rate, SRC_STATE* converter)
    : source_(std::move(wave))
    , converter_(converter)
    , rate_(rate)
    , channels_(source_->channels)
    , ratio_(static_cast<double>(rate) / source_->sampleRate)
{
    frames_ = converter_ ? static_cast<std::size_t>(std::lround(static_cast<double>(source_->frames()) * ratio_))
                         : source_->frames();
    // Room for the whole sound and one block's output beyond it, so the
    // frames are never moved while they grow.
    if (converter_)
        done_.reserve((frames_ + roomForBlock()) * static_cast<std::size_t>(channels_));
}

// What one block of source frames may give, with a margin for the frames the converter holds back.
std::size_t WaveAtRate::roomForBlock() const
{
    return static_cast<std::size_t>(std::ceil(static_cast<double>(kBlockFrames) * ratio_)) + 64;
}

WaveAtRate::~WaveAtRate()
{
    if (converter_)
        src_delete(converter_);
}

std::size_t WaveAtRate::converted() const
{
    return source_ && !converter_ ? frames_ : done_.size() / static_cast<std::size_t>(channels_);
}

std::span<const float> WaveAtRate::upTo(std::size_t frames)
{
    const std::size_t wanted = std::min(frames, frames_) * static_cast<std::size_t>(channels_);
    if (source_ && !converter_)
        return std::span(source_->samples).first(wanted);
    while (done_.size() < wanted && converter_)
        convertBlock();
    return std::span(done_).first(wanted);
}

void WaveAtRate::convertBlock()
{
    const auto channels = static_cast<std::size_t>(channels_);
    const std::size_t input = std::min(kBlockFrames, source_->frames() - sourceUsed_);
    const std::size_t room = roomForBlock();
    const std::size_t before = done_.size();
    done_.resize(before + room * channels);
    SRC_DATA data {};
    data.data_in = source_->samples.data() + sourceUsed_ * channels;
    data.input_frames = static_cast<long>(input);
    data.data_out = done_.data() + before;
    data.output_frames = static_cast<long>(room);
    data.end_of_input = sourceUsed_ + input == source_->frames();
    data.src_ratio = ratio_;
    const bool failed = src_process(converter_, &data) != 0;
    sourceUsed_ += static_cast<std::size_t>(data.input_frames_used);
    done_.resize(before + static_cast<std::size_t>(data.output_frames_gen) * channels);
    if (!failed && (data.input_frames_used > 0 || data.output_frames_gen > 0))
        return;
    // Drained, or broken off: the length is the one promised, in silence
    // where the converter gave less.
    done_.resize(frames_ * channels);
    src_delete(converter_);
    converter_ = nullptr;
    source_.reset();
}

} // namespace game
