#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>

#include "game/blipmixer.h"
#include "game/wavefile.h"

namespace {

// At the rate of the mixers below, so nothing is converted.
std::shared_ptr<game::WaveAtRate> waveOf(int rate, int channels, std::vector<float> samples)
{
    return game::WaveAtRate::of(
        std::make_shared<const game::Wave>(game::Wave { rate, channels, std::move(samples) }), rate);
}

std::vector<float> renderAll(game::BlipMixer& mixer, std::size_t chunkFrames)
{
    std::vector<float> out;
    std::vector<float> chunk(chunkFrames * static_cast<std::size_t>(mixer.channels()));
    while (mixer.pendingFrames() > 0) {
        const std::size_t frames = mixer.render(chunk);
        out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(frames) * mixer.channels());
    }
    return out;
}

// Short or long, a blip is handed over whole in any chunks and then a
// buffer of silence, so its last frames never reach a sound server alone.
TEST(BlipMixer, EveryBlipIsFollowedByABufferOfSilence)
{
    std::vector<float> ramp(25);
    std::iota(ramp.begin(), ramp.end(), 1.0f);
    for (float& sample : ramp)
        sample /= 32;
    for (const std::vector<float>& blip : { std::vector<float> { 0.5f, -0.5f, 0.25f }, ramp }) {
        std::vector<float> expected = blip;
        expected.resize(blip.size() + 8);
        for (const std::size_t chunk : { 1u, 4u, 7u, 100u }) {
            game::BlipMixer mixer(1000, 1, 8);
            mixer.start(waveOf(1000, 1, blip));
            EXPECT_EQ(mixer.pendingFrames(), expected.size());
            EXPECT_EQ(renderAll(mixer, chunk), expected) << blip.size() << " frames in chunks of " << chunk;
        }
    }
    // Nothing started, nothing to hand the sink: the feeding can stop.
    game::BlipMixer mixer(1000, 1, 8);
    std::vector<float> chunk(4, 1.0f);
    EXPECT_EQ(mixer.render(chunk), 0u);
}

// The 80 ms of GSM 6.10 at 8 kHz that sox makes of a 1 kHz tone (sox -n -r 22050 -c 1 -b 16 tone.wav
// synth 0.08 sine 1000 vol 0.5; sox tone.wav -r 8000 -c 1 -e gsm-full-rate gsm-80ms.wav): what the
// sink is handed for it, at the file's rate and resampled, is its 640 frames and then silence.
TEST(BlipMixer, AShortGsmBlipReachesTheSinkAsItsFramesAndThenSilence)
{
    const game::WaveRead read = game::readWaveFile(KNABBEL_GSM_BLIP);
    ASSERT_TRUE(read.wave);
    ASSERT_EQ(read.wave->frames(), 640u);
    const auto wave = std::make_shared<const game::Wave>(*read.wave);
    for (const int rate : { 8000, 48000 }) {
        const std::size_t padFrames = static_cast<std::size_t>(rate / 20);
        game::BlipMixer mixer(rate, 2, padFrames);
        mixer.start(game::WaveAtRate::of(wave, rate));
        const std::vector<float> out = renderAll(mixer, static_cast<std::size_t>(rate / 100));
        const std::size_t blipFrames = 640u * static_cast<std::size_t>(rate / 8000);
        ASSERT_EQ(out.size(), (blipFrames + padFrames) * 2) << rate << " Hz";
        std::vector<std::size_t> sounding;
        for (std::size_t frame = 0; frame < out.size() / 2; ++frame)
            if (std::abs(out[2 * frame]) > 0.01f)
                sounding.push_back(frame);
        const std::size_t millisecond = static_cast<std::size_t>(rate / 1000);
        ASSERT_FALSE(sounding.empty()) << rate << " Hz";
        EXPECT_LT(sounding.front(), millisecond) << rate << " Hz";
        EXPECT_GE(sounding.back() + millisecond, blipFrames) << rate << " Hz: the blip cut short";
        EXPECT_LT(sounding.back(), blipFrames) << rate << " Hz: sound after the blip";
    }
}

// A blip that comes while another sounds is not lost, does not wait for the
// other to end and does not cut it short: the two are added from the next
// frame on, within full scale.
TEST(BlipMixer, ABlipDuringAnotherIsMixedInAtOnce)
{
    game::BlipMixer mixer(1000, 1, 2);
    mixer.start(waveOf(1000, 1, { 0.1f, 0.2f, 0.3f, 0.4f, 0.9f, 0.9f }));
    std::vector<float> first(4);
    ASSERT_EQ(mixer.render(first), 4u);
    mixer.start(waveOf(1000, 1, { 0.5f, 0.5f, 0.5f }));
    const std::vector<float> rest = renderAll(mixer, 16);
    ASSERT_EQ(rest.size(), 5u); // the later blip's end, then its silence
    EXPECT_FLOAT_EQ(rest[0], 1.0f); // 0.9 + 0.5, held at full scale
    EXPECT_FLOAT_EQ(rest[1], 1.0f);
    EXPECT_FLOAT_EQ(rest[2], 0.5f);
    EXPECT_FLOAT_EQ(rest[3], 0.0f);
    EXPECT_FLOAT_EQ(rest[4], 0.0f);
}

struct Conversion {
    const char* what;
    int waveChannels;
    std::vector<float> wave;
    int outChannels;
    std::vector<float> expected;
};

void PrintTo(const Conversion& c, std::ostream* out) { *out << c.what; }

class BlipConversion : public testing::TestWithParam<Conversion> { };

TEST_P(BlipConversion, KeepsLengthAndMatchesChannels)
{
    const Conversion& c = GetParam();
    game::BlipMixer mixer(1000, c.outChannels, 0);
    mixer.start(waveOf(1000, c.waveChannels, c.wave));
    const std::vector<float> out = renderAll(mixer, 5);
    ASSERT_EQ(out.size(), c.expected.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_NEAR(out[i], c.expected[i], 1e-6) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P(Formats, BlipConversion,
    testing::Values(Conversion { "mono to stereo", 1, { 0.5f, -0.25f }, 2, { 0.5f, 0.5f, -0.25f, -0.25f } },
        Conversion { "stereo to mono", 2, { 0.5f, 0.1f, -0.2f, -0.4f }, 1, { 0.3f, -0.3f } },
        Conversion { "stereo stays stereo", 2, { 0.5f, 0.1f }, 2, { 0.5f, 0.1f } }));

// A wave at another rate would sound at the wrong pitch: it is resampled
// before it comes here.
TEST(BlipMixer, AWaveItCannotPlayAsItIsStartsNothing)
{
    game::BlipMixer mixer(1000, 1, 8);
    mixer.start(waveOf(1000, 1, {}));
    mixer.start(nullptr);
    mixer.start(waveOf(2000, 1, { 0.5f, 0.5f }));
    EXPECT_EQ(mixer.pendingFrames(), 0u);
}

} // namespace
