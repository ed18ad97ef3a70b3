#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tempfolder.h"
#include "wavebytes.h"
#include "wavefile.h"

namespace {

using namespace wavebytes;
using game::WaveProblem;

std::string bytes(std::initializer_list<int> values)
{
    std::string out;
    for (const int value : values)
        out += static_cast<char>(value);
    return out;
}

std::string floats(std::initializer_list<float> values)
{
    std::string out;
    for (const float value : values) {
        std::uint32_t raw;
        std::memcpy(&raw, &value, 4);
        out += le(raw, 4);
    }
    return out;
}

std::string doubles(std::initializer_list<double> values)
{
    std::string out;
    for (const double value : values) {
        std::uint64_t raw;
        std::memcpy(&raw, &value, 8);
        out += le(static_cast<std::uint32_t>(raw), 4) + le(static_cast<std::uint32_t>(raw >> 32), 4);
    }
    return out;
}

struct Decoding {
    const char* what;
    std::string file;
    int channels;
    std::vector<float> samples;
};

void PrintTo(const Decoding& c, std::ostream* out) { *out << c.what; }

class WaveDecoding : public testing::TestWithParam<Decoding> { };

TEST_P(WaveDecoding, GivesEverySampleFromMinusOneToOne)
{
    const Decoding& c = GetParam();
    const game::WaveRead read = game::parseWave(c.file);
    ASSERT_TRUE(read.wave) << static_cast<int>(read.problem);
    EXPECT_EQ(read.wave->sampleRate, 22050);
    EXPECT_EQ(read.wave->channels, c.channels);
    ASSERT_EQ(read.wave->samples.size(), c.samples.size());
    for (std::size_t i = 0; i < c.samples.size(); ++i)
        EXPECT_FLOAT_EQ(read.wave->samples[i], c.samples[i]) << "sample " << i;
}

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;

INSTANTIATE_TEST_SUITE_P(Formats, WaveDecoding,
    testing::Values(Decoding { "unsigned8", wave(format(kPcm, 1, 22050, 8), bytes({ 0x00, 0x80, 0xFF, 0x40 })), 1,
                        { -1.0f, 0.0f, 127.0f / 128, -0.5f } },
        Decoding { "signed16", wave(format(kPcm, 1, 22050, 16), bytes({ 0x00, 0x80, 0, 0, 0xFF, 0x7F, 0xFF, 0xFF })), 1,
            { -1.0f, 0.0f, 32767.0f / 32768, -1.0f / 32768 } },
        Decoding { "signed24",
            wave(format(kPcm, 1, 22050, 24), bytes({ 0, 0, 0x80, 0, 0, 0, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF })), 1,
            { -1.0f, 0.0f, 8388607.0f / 8388608, -1.0f / 8388608 } },
        Decoding { "signed32",
            wave(format(kPcm, 1, 22050, 32), bytes({ 0, 0, 0, 0x80, 0, 0, 0, 0x40, 0xFF, 0xFF, 0xFF, 0xFF })), 1,
            { -1.0f, 0.5f, static_cast<float>(-1.0 / 2147483648.0) } },
        Decoding { "float32, clipped, NaN silenced",
            wave(format(kFloat, 1, 22050, 32), floats({ 0.5f, -0.25f, 2.0f, std::nanf("") })), 1,
            { 0.5f, -0.25f, 1.0f, 0.0f } },
        Decoding { "float64", wave(format(kFloat, 1, 22050, 64), doubles({ 0.5, -1.5 })), 1, { 0.5f, -1.0f } },
        Decoding { "stereo16 keeps the frame order",
            wave(format(kPcm, 2, 22050, 16), bytes({ 0x00, 0x40, 0x00, 0xC0, 0, 0, 0xFF, 0x7F })), 2,
            { 0.5f, -0.5f, 0.0f, 32767.0f / 32768 } },
        Decoding { "extensible 24 bits in 32, left-justified",
            wave(extensible(1, 22050, 32, 24, kPcm), bytes({ 0, 0, 0, 0x40, 0, 0, 0, 0xC0 })), 1, { 0.5f, -0.5f } },
        Decoding { "extensible float", wave(extensible(2, 22050, 32, 32, kFloat), floats({ 0.25f, -0.75f })), 2,
            { 0.25f, -0.75f } },
        Decoding { "12 bits, block alignment left at 0",
            wave(format(kPcm, 1, 22050, 12, 0), bytes({ 0x00, 0x40, 0xF0, 0xFF })), 1, { 0.5f, -16.0f / 32768 } },
        Decoding { "odd chunk before the format, with its pad byte",
            riff(chunk("LIST", "abc") + chunk("fmt ", format(kPcm, 1, 22050, 16)) + chunk("data", bytes({ 0, 0x40 }))),
            1, { 0.5f } },
        Decoding { "data before format",
            riff(chunk("data", bytes({ 0, 0xC0 })) + chunk("fmt ", format(kPcm, 1, 22050, 16))), 1, { -0.5f } },
        Decoding { "data chunk longer than the file: what is there, whole frames",
            riff(chunk("fmt ", format(kPcm, 2, 22050, 16)) + "data" + le(1000, 4)
                + bytes({ 0, 0x40, 0, 0xC0, 0, 0x40 })),
            2, { 0.5f, -0.5f } },
        Decoding { "streamed: RIFF and data sizes at their most",
            "RIFF" + le(0xFFFFFFFF, 4) + "WAVE" + chunk("fmt ", format(kPcm, 1, 22050, 8)) + "data" + le(0xFFFFFFFF, 4)
                + bytes({ 0x80, 0xC0 }),
            1, { 0.0f, 0.5f } },
        Decoding { "RIFF size 0",
            "RIFF" + le(0, 4) + "WAVE" + chunk("fmt ", format(kPcm, 1, 22050, 8)) + chunk("data", bytes({ 0x00 })), 1,
            { -1.0f } }));

struct Refusal {
    const char* what;
    std::string file;
    WaveProblem problem;
};

void PrintTo(const Refusal& c, std::ostream* out) { *out << c.what; }

class WaveRefusal : public testing::TestWithParam<Refusal> { };

TEST_P(WaveRefusal, IsSilentWithItsReason)
{
    const game::WaveRead read = game::parseWave(GetParam().file);
    EXPECT_FALSE(read.wave);
    EXPECT_EQ(read.problem, GetParam().problem);
}

const std::string kSomeData = bytes({ 1, 2, 3, 4, 5, 6, 7, 8 });

INSTANTIATE_TEST_SUITE_P(Unplayable, WaveRefusal,
    testing::Values(Refusal { "A-law", wave(format(6, 1, 8000, 8), kSomeData), WaveProblem::Unsupported },
        Refusal { "mu-law", wave(format(7, 1, 8000, 8), kSomeData), WaveProblem::Unsupported },
        Refusal { "MS ADPCM", wave(format(2, 1, 22050, 4, 256), kSomeData), WaveProblem::Unsupported },
        Refusal { "IMA ADPCM", wave(format(0x11, 1, 22050, 4, 256), kSomeData), WaveProblem::Unsupported },
        Refusal { "extensible of an unknown GUID",
            wave(extensible(1, 22050, 16, 16, kPcm).replace(30, 1, "\x7F"), kSomeData), WaveProblem::Unsupported },
        Refusal { "extensible cut short", wave(format(0xFFFE, 1, 22050, 16), kSomeData), WaveProblem::Unsupported },
        Refusal { "no channel", wave(format(kPcm, 0, 22050, 16, 2), kSomeData), WaveProblem::Unsupported },
        Refusal { "nine channels", wave(format(kPcm, 9, 22050, 16), kSomeData), WaveProblem::Unsupported },
        Refusal { "rate 0", wave(format(kPcm, 1, 0, 16), kSomeData), WaveProblem::Unsupported },
        Refusal { "float of 16 bits", wave(format(kFloat, 1, 22050, 16), kSomeData), WaveProblem::Unsupported },
        Refusal { "integers of 40 bits", wave(format(kPcm, 1, 22050, 40), kSomeData), WaveProblem::Unsupported },
        Refusal {
            "format chunk too short", wave(format(kPcm, 1, 22050, 16).substr(0, 14), kSomeData), WaveProblem::NotWave },
        Refusal { "no data chunk", riff(chunk("fmt ", format(kPcm, 1, 22050, 16))), WaveProblem::NotWave },
        Refusal { "no format chunk", riff(chunk("data", kSomeData)), WaveProblem::NotWave },
        Refusal { "a chunk claiming 4 GiB before the format",
            riff("junk" + le(0xFFFFFFF0, 4) + chunk("fmt ", format(kPcm, 1, 22050, 16)) + chunk("data", kSomeData)),
            WaveProblem::NotWave },
        Refusal {
            "big-endian RIFX", "RIFX" + wave(format(kPcm, 1, 22050, 16), kSomeData).substr(4), WaveProblem::NotWave },
        Refusal { "empty", "", WaveProblem::NotWave }, Refusal { "text", "RIFF is a word", WaveProblem::NotWave }));

// Any bytes at all: every cut of a good file and every header byte changed
// give either sound in range or a refusal, never a read past the bytes.
TEST(WaveBytes, EveryCutAndEveryChangedHeaderByteIsSafe)
{
    const std::string good = riff(chunk("LIST", "odd") + chunk("fmt ", extensible(2, 22050, 24, 24, kPcm))
        + chunk("data", std::string(60, '\x55')));
    const auto check = [](const std::string& file, const std::string& what) {
        const game::WaveRead read = game::parseWave(file);
        if (!read.wave) {
            EXPECT_NE(read.problem, WaveProblem::None) << what;
            return;
        }
        EXPECT_EQ(read.wave->samples.size() % static_cast<std::size_t>(read.wave->channels), 0u) << what;
        for (const float sample : read.wave->samples)
            ASSERT_TRUE(sample >= -1.0f && sample <= 1.0f) << what;
    };
    std::size_t played = 0;
    for (std::size_t length = 0; length <= good.size(); ++length) {
        check(good.substr(0, length), "cut at " + std::to_string(length));
        played += game::parseWave(good.substr(0, length)).wave.has_value();
    }
    // Cuts inside the data still play what is left.
    EXPECT_GT(played, 50u);
    const std::size_t header = good.size() - 60;
    for (std::size_t at = 0; at < header; ++at) {
        for (const int value : { 0x00, 0x01, 0x7F, 0x80, 0xFF }) {
            std::string changed = good;
            changed[at] = static_cast<char>(value);
            check(changed, "byte " + std::to_string(at) + " = " + std::to_string(value));
        }
    }
}

std::string validHeaderFor(std::uint32_t dataBytes)
{
    return "RIFF" + le(dataBytes + 36, 4) + "WAVE" + chunk("fmt ", format(kPcm, 1, 22050, 16)) + "data"
        + le(dataBytes, 4);
}

// What this process has read from files so far, where the system counts it.
std::optional<long long> bytesReadSoFar()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value) {
        if (key == "rchar:")
            return value;
    }
    return std::nullopt;
}

TEST(WaveFile, TheCapIsWhereTheBytesComeIn)
{
    TempFolder folder;
    const std::uintmax_t cap = game::kMaxSoundFileBytes;
    const std::string atCap = validHeaderFor(static_cast<std::uint32_t>(cap - 44)) + std::string(cap - 44, '\0');
    ASSERT_EQ(atCap.size(), cap);
    EXPECT_TRUE(game::readWaveFile(folder.write("at-cap.wav", atCap)).wave);
    const game::WaveRead over = game::readWaveFile(folder.write("over-cap.wav", atCap + std::string(2, '\0')));
    EXPECT_FALSE(over.wave);
    EXPECT_EQ(over.problem, WaveProblem::TooLarge);

    // 2 GiB that take no room on disk, with a header that would play.
    const std::filesystem::path huge = folder.write("punkte.wav", validHeaderFor(0x7FFFFF00u));
    std::filesystem::resize_file(huge, std::uintmax_t { 2 } << 30);
    const std::optional<long long> before = bytesReadSoFar();
    const game::WaveRead read = game::readWaveFile(huge);
    const std::optional<long long> after = bytesReadSoFar();
    EXPECT_FALSE(read.wave);
    EXPECT_EQ(read.problem, WaveProblem::TooLarge);
    if (before && after) {
        EXPECT_LT(*after - *before, 4096) << "bytes read from a 2 GiB file";
    }
}

TEST(WaveFile, OnlyRegularFilesAreOpened)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "folder.wav");
    std::filesystem::create_symlink("/dev/zero", folder.path() / "device.wav");
    for (const char* name : { "missing.wav", "folder.wav", "device.wav" }) {
        const game::WaveRead read = game::readWaveFile(folder.path() / name);
        EXPECT_FALSE(read.wave) << name;
        EXPECT_EQ(read.problem, WaveProblem::Unreadable) << name;
    }
}

TEST(WaveFile, ANamedPipeIsNeitherWaitedForNorRead)
{
    TempFolder folder;
    const std::filesystem::path pipe = folder.path() / "punkte.wav";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Held open both ways, so a reader would not wait but take these bytes.
    const int end = open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(end, 0);
    const std::string waiting = wave(format(kPcm, 1, 22050, 16), std::string(8, '\0'));
    ASSERT_EQ(write(end, waiting.data(), waiting.size()), static_cast<ssize_t>(waiting.size()));

    const game::WaveRead read = game::readWaveFile(pipe);
    EXPECT_FALSE(read.wave);
    EXPECT_EQ(read.problem, WaveProblem::Unreadable);

    std::string left(waiting.size() + 1, '\0');
    EXPECT_EQ(::read(end, left.data(), left.size()), static_cast<ssize_t>(waiting.size()))
        << "bytes taken from the pipe";
    close(end);
}

} // namespace
