/*
 * Converts test sounds to other sample rates and measures the result: a tone below the new half
 * rate must keep its strength, one above it must vanish, channels must not mix, and conversion
 * must run little further than asked. waveOf wraps raw samples, WaveAtRate::of prepares the
 * conversion or refuses it, and upTo hands out the frames from the start, converting more when
 * needed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/resampler.h"
#include "tests/game/wavekinds.h"
#include "tests/support/casename.h"

namespace {

std::shared_ptr<const game::Wave> waveOf(int rate, int channels, std::vector<float> samples)
{
    return std::make_shared<const game::Wave>(game::Wave { rate, channels, std::move(samples) });
}

// The whole sound at the new rate, converted at once.
std::vector<float> allOf(game::WaveAtRate& wave)
{
    // Samples of the channels alternate, so a stereo sound gives twice frames() values.
    const std::span<const float> frames = wave.upTo(wave.frames());
    return { frames.begin(), frames.end() };
}

struct Conversion {
    const char* what;
    int fromRate;
    int toRate;
    double toneHz;
    bool toneKept; // else it lies above the new rate's half and must be gone
};

void PrintTo(const Conversion& c, std::ostream* out) { *out << c.what; }

class Resampling : public testing::TestWithParam<Conversion> { };

// Half a second of a tone at half of full scale, judged away from its ends,
// where the converter's filter starts and stops.
TEST_P(Resampling, KeepsTheToneAndAddsNothing)
{
    const Conversion& c = GetParam();
    const auto wave
        = game::WaveAtRate::of(waveOf(c.fromRate, 1, wavekinds::tone(c.fromRate, 1, 500, c.toneHz)), c.toRate);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->rate(), c.toRate);
    EXPECT_EQ(wave->channels(), 1);
    EXPECT_EQ(wave->frames(), static_cast<std::size_t>(c.toRate / 2));
    const std::vector<float> out = allOf(*wave);
    ASSERT_EQ(out.size(), wave->frames());

    // Leaves out a tenth at each end: of 24000 frames, 2400 to 21599 are judged.
    const std::span<const float> middle = std::span(out).subspan(out.size() / 10, out.size() * 8 / 10);
    const wavekinds::ToneFit fit = wavekinds::fitTone(middle, c.toRate, c.toneHz);
    if (c.toneKept) {
        EXPECT_NEAR(fit.amplitude, 0.5, 0.005);
        EXPECT_LT(fit.restDb, -60) << "mirror images or noise beside the tone";
        return;
    }
    double energy = 0;
    for (const float sample : middle)
        energy += sample * sample;
    // A sine of amplitude 0.5 has the mean square 0.5 * 0.5 / 2 = 0.125, so the level is in dB
    // against the original tone; -60 is a millionth of its power.
    const double level = 10 * std::log10(energy / static_cast<double>(middle.size()) / 0.125);
    EXPECT_LT(level, -60) << "a tone above the new half rate folded down";
}

// At 22.05 kHz a 9 kHz tone has its mirror image at 22050 - 9000 = 13050 Hz, which fits below 24
// kHz and would show after a poor conversion. Unfiltered, the 30 kHz tone would fold to 44100 -
// 30000 = 14100 Hz and the 5 kHz one to 8000 - 5000 = 3000 Hz.
INSTANTIATE_TEST_SUITE_P(Rates, Resampling,
    testing::Values(Conversion { "8 kHz up to 48 kHz", 8000, 48000, 1000, true },
        Conversion { "22.05 kHz up to 48 kHz, a tone near the old half rate", 22050, 48000, 9000, true },
        Conversion { "96 kHz down to 44.1 kHz", 96000, 44100, 1000, true },
        Conversion { "96 kHz down to 44.1 kHz, a tone above 22.05 kHz", 96000, 44100, 30000, false },
        Conversion { "44.1 kHz down to 8 kHz, a tone above 4 kHz", 44100, 8000, 5000, false }),
    CaseNameOfWhat {});

TEST(Resampling, KeepsTheChannelsApart)
{
    std::vector<float> stereo;
    for (const float sample : wavekinds::tone(22050, 1, 200))
        stereo.insert(stereo.end(), { sample, 0.0f });
    const auto wave = game::WaveAtRate::of(waveOf(22050, 2, stereo), 48000);
    ASSERT_TRUE(wave);
    ASSERT_EQ(wave->channels(), 2);
    const std::vector<float> out = allOf(*wave);
    float rightPeak = 0;
    std::vector<float> left;
    for (std::size_t frame = 0; frame < wave->frames(); ++frame) {
        left.push_back(out[2 * frame]);
        rightPeak = std::max(rightPeak, std::abs(out[2 * frame + 1]));
    }
    // The right channel went in as pure zeros, so even a trace of the left tone would show here.
    EXPECT_EQ(rightPeak, 0.0f);
    // 0.2 seconds give 9600 frames, so frames 1000 to 7999 stay clear of both ends.
    EXPECT_NEAR(wavekinds::fitTone(std::span(left).subspan(1000, 7000), 48000, 1000).amplitude, 0.5, 0.005);
}

// A long sound is converted as far as it is played, a block beyond at most,
// so starting it costs no more than starting a short one; what is asked for
// again is what was converted before.
TEST(Resampling, ConvertsOnlyAsFarAsAskedFor)
{
    const auto wave = game::WaveAtRate::of(waveOf(8000, 1, wavekinds::tone(8000, 1, 30000)), 48000);
    ASSERT_TRUE(wave);
    ASSERT_EQ(wave->frames(), std::size_t { 30 } * 48000);
    EXPECT_EQ(wave->converted(), 0u);
    // 2400 frames are 50 ms out of 1440000 frames in all.
    const std::span<const float> first = wave->upTo(2400);
    ASSERT_EQ(first.size(), 2400u);
    EXPECT_GE(wave->converted(), 2400u);
    EXPECT_LE(wave->converted(), 2400u + 8 * 1024);
    // Copied before the next call, so the comparison does not depend on the first span staying
    // valid.
    const std::vector<float> again(first.begin(), first.end());
    const std::span<const float> more = wave->upTo(4800);
    EXPECT_TRUE(std::equal(again.begin(), again.end(), more.begin()));
    EXPECT_EQ(wave->upTo(wave->frames()).size(), wave->frames());
    EXPECT_EQ(wave->converted(), wave->frames());
}

TEST(Resampling, AtTheWavesOwnRateNothingIsConverted)
{
    const std::vector<float> samples = wavekinds::tone(44100, 2, 10);
    const auto wave = game::WaveAtRate::of(waveOf(44100, 2, samples), 44100);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->converted(), wave->frames());
    const std::vector<float> out = allOf(*wave);
    EXPECT_EQ(out, samples);
}

TEST(Resampling, RefusesARatioBeyondTheConverter)
{
    const auto wave = waveOf(1000, 1, std::vector<float>(100, 0.25f));
    // 384 times the wave's rate is refused and 192 times is accepted, so the limit lies between
    // them.
    EXPECT_FALSE(game::WaveAtRate::of(wave, 384000));
    EXPECT_TRUE(game::WaveAtRate::of(wave, 192000));
}

} // namespace
