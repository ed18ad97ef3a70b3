/*
 * Checks how wave data becomes samples between -1 and 1, or a refusal with its reason, through
 * game::decodeWave for bytes in memory and game::readWaveFile for paths on disk. Input comes from
 * two sides: tones that libsndfile writes in many encodings, and files put together byte by byte
 * where a shape must be exact or broken. Parameterized suites hold expected samples and expected
 * refusals, while plain tests go through cuts and changed bytes, the 30 s limit, the size cap, and
 * paths that are not regular files. Damaged input is judged by robustness::checkWave, which gives
 * back an empty list when its rules hold.
 */
#include <gtest/gtest.h>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fuzz/wavecheck.h"
#include "game/wavefile.h"
#include "tests/game/wavebytes.h"
#include "tests/game/wavekinds.h"
#include "tests/support/casename.h"
#include "tests/support/tempfolder.h"

namespace {

using namespace wavebytes;
using game::WaveProblem;
using wavekinds::WaveKind;

constexpr double kToneMs = 100;
// The most frames a codec adds after the last one written: the rest of its
// last block, in silence.
constexpr std::size_t kMostPaddingFrames = 2048;

// Returns the bytes of a freshly written tone, read back while the temporary folder still exists.
// An empty string means the tone could not be written, so callers that need a real file assert
// that it is not empty.
std::string fileOf(const WaveKind& kind, double ms)
{
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "punkte.wav";
    if (!wavekinds::writeTone(file, kind, ms))
        return {};
    return readFileBytes(file);
}

class EveryWaveKind : public testing::TestWithParam<WaveKind> { };

// The tone as written: every frame, at the file's rate, each sample as near
// as the encoding keeps it; more than two channels are one.
TEST_P(EveryWaveKind, DecodesToTheToneWritten)
{
    const WaveKind& kind = GetParam();
    const std::string bytes = fileOf(kind, kToneMs);
    ASSERT_FALSE(bytes.empty()) << "libsndfile wrote no file";
    const game::WaveRead read = game::decodeWave(bytes);
    ASSERT_TRUE(read.wave) << static_cast<int>(read.problem);
    EXPECT_FALSE(read.cutShort);
    EXPECT_EQ(read.wave->sampleRate, kind.rate);
    // Mono and stereo keep their channels; from three upwards the decoder hands back one mixed
    // channel.
    EXPECT_EQ(read.wave->channels, kind.channels <= 2 ? kind.channels : 1);

    // The reference is made with the decoded channel count, not the file's, so a file of three or
    // more channels is held against a mono tone. The size assertion after it keeps the sample loop
    // within bounds, since a decoded wave may be longer but not shorter.
    const std::vector<float> written = wavekinds::tone(kind.rate, read.wave->channels, kToneMs);
    ASSERT_GE(read.wave->samples.size(), written.size());
    EXPECT_LE(read.wave->frames(), written.size() / static_cast<std::size_t>(read.wave->channels) + kMostPaddingFrames);
    float worst = 0;
    // The first 10 ms are not compared, which leaves an adaptive codec time to find its step size.
    // The count is in interleaved samples: 44100 Hz stereo gives 441 * 2 = 882. The division comes
    // first and drops a remainder, so 11025 Hz mono gives 110.
    const std::size_t settled = static_cast<std::size_t>(kind.rate / 100 * read.wave->channels);
    for (std::size_t i = settled; i < written.size(); ++i)
        worst = std::max(worst, std::abs(read.wave->samples[i] - written[i]));
    EXPECT_LE(worst, kind.error);
    // The sound fuzz target's seeds are these kinds; its rules hold for them here too.
    EXPECT_EQ(robustness::checkWave(bytes), std::vector<std::string> {});
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryWaveKind, testing::ValuesIn(wavekinds::everyKind()), CaseNameOfWhat {});

// Takes ints so that values such as 0xFF can stand in a braced list without a narrowing error;
// each becomes one byte.
std::string bytes(std::initializer_list<int> values)
{
    std::string out;
    for (const int value : values)
        out += static_cast<char>(value);
    return out;
}

// Copies the bit pattern instead of converting the value, so NaN and values beyond full scale
// reach the file unchanged. le() then puts the low byte first whatever the host's order: 0.5f is
// 0x3F000000 and becomes 00 00 00 3F.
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

// Here channels is the count expected after decoding, which differs from the file's where channels
// are mixed, and samples are interleaved frame by frame.
struct Decoding {
    const char* what;
    std::string file;
    int channels;
    std::vector<float> samples;
};

// GoogleTest finds this by argument type and prints the case's name instead of a dump of the
// struct's bytes.
void PrintTo(const Decoding& c, std::ostream* out) { *out << c.what; }

class WaveDecoding : public testing::TestWithParam<Decoding> { };

// Sample values as a player hears them, from files byte by byte: the scale of
// every size, what a float file may hold beyond full scale, and the frame
// layout of the channels.
TEST_P(WaveDecoding, GivesEverySampleFromMinusOneToOne)
{
    const Decoding& c = GetParam();
    const game::WaveRead read = game::decodeWave(c.file);
    ASSERT_TRUE(read.wave) << static_cast<int>(read.problem);
    // Every case in the list below is written at 22050 Hz, so the rate is no field of Decoding.
    EXPECT_EQ(read.wave->sampleRate, 22050);
    EXPECT_EQ(read.wave->channels, c.channels);
    ASSERT_EQ(read.wave->samples.size(), c.samples.size());
    for (std::size_t i = 0; i < c.samples.size(); ++i)
        EXPECT_FLOAT_EQ(read.wave->samples[i], c.samples[i]) << "sample " << i;
}

// Format tags as they stand in the fmt chunk. Under the PCM tag 8-bit samples are unsigned around
// 0x80, while wider ones are signed with the low byte first.
constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;

// Integer samples are divided by half their range: the 8-bit byte 0x40 is (64 - 128) / 128 = -0.5,
// and the 16-bit bytes 00 80 are -32768 / 32768 = -1, so the positive end stays just below 1. The
// three channels hold 0.5, 0.25 and -0.75, which cancel to 0. The overlong data chunk claims 1000
// bytes but has 6; at 4 bytes a frame that is one whole frame, and the 2 bytes left over are
// dropped. In the streamed case 0xC0 gives (192 - 128) / 128 = 0.5.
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
            wave(format(kFloat, 1, 22050, 32), floats({ 0.5f, -0.25f, 2.0f, -3.0f, std::nanf("") })), 1,
            { 0.5f, -0.25f, 1.0f, -1.0f, 0.0f } },
        Decoding { "stereo16 keeps the frame order",
            wave(format(kPcm, 2, 22050, 16), bytes({ 0x00, 0x40, 0x00, 0xC0, 0, 0, 0xFF, 0x7F })), 2,
            { 0.5f, -0.5f, 0.0f, 32767.0f / 32768 } },
        Decoding { "three channels mixed into one",
            wave(format(kPcm, 3, 22050, 16), bytes({ 0x00, 0x40, 0x00, 0x20, 0x00, 0xA0 })), 1, { 0.0f } },
        Decoding { "extensible 24 bits in 32",
            wave(extensible(1, 22050, 32, 24, kPcm), bytes({ 0, 0, 0, 0x40, 0, 0, 0, 0xC0 })), 1, { 0.5f, -0.5f } },
        Decoding { "data chunk longer than the file: the whole frames there are",
            riff(chunk("fmt ", format(kPcm, 2, 22050, 16)) + "data" + le(1000, 4)
                + bytes({ 0, 0x40, 0, 0xC0, 0, 0x40 })),
            2, { 0.5f, -0.5f } },
        Decoding { "streamed: RIFF and data sizes at their most",
            "RIFF" + le(0xFFFFFFFF, 4) + "WAVE" + chunk("fmt ", format(kPcm, 1, 22050, 8)) + "data" + le(0xFFFFFFFF, 4)
                + bytes({ 0x80, 0xC0 }),
            1, { 0.0f, 0.5f } }),
    CaseNameOfWhat {});

// headerRate is compared in every case, so its default of 0 also demands that the other refusals
// report no rate.
struct Refusal {
    const char* what;
    std::string file;
    WaveProblem problem;
    int headerRate = 0; // told for a rate out of range
};

void PrintTo(const Refusal& c, std::ostream* out) { *out << c.what; }

class WaveRefusal : public testing::TestWithParam<Refusal> { };

TEST_P(WaveRefusal, IsSilentWithItsReason)
{
    const game::WaveRead read = game::decodeWave(GetParam().file);
    EXPECT_FALSE(read.wave);
    EXPECT_EQ(read.problem, GetParam().problem);
    EXPECT_EQ(read.headerRate, GetParam().headerRate);
}

// Eight bytes are four whole frames of 16-bit mono, so the cases that use them are refused for
// their headers and not for want of data.
const std::string kSomeData = bytes({ 1, 2, 3, 4, 5, 6, 7, 8 });

// A sound file that is intact but in another container, to show that being readable by libsndfile
// is not enough.
std::string aiff() { return fileOf({ "AIFF", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 22050, 1, 0 }, 10); }

// Each case breaks one thing. "no channel" passes its block size of 2 explicitly, because the
// shorter format() would work out 0 * 2 = 0 and spoil a second field. The format chunk cut short
// states its true size of 10, so it ends inside the byte rate field instead of overlapping the
// data chunk. A rate of 0 counts as a bad header, while 999 and 192001 are out of range and are
// handed back in headerRate.
INSTANTIATE_TEST_SUITE_P(Unplayable, WaveRefusal,
    testing::Values(Refusal { "empty", "", WaveProblem::NotWave },
        Refusal { "text", "RIFF is a word", WaveProblem::NotWave },
        Refusal { "AIFF, which libsndfile would read", aiff(), WaveProblem::NotWave },
        Refusal { "an encoding nobody knows", wave(format(0x1234, 1, 22050, 16), kSomeData), WaveProblem::BadHeader },
        Refusal { "no data chunk", riff(chunk("fmt ", format(kPcm, 1, 22050, 16))), WaveProblem::BadHeader },
        Refusal { "no format chunk", riff(chunk("data", kSomeData)), WaveProblem::BadHeader },
        Refusal { "a format chunk cut short",
            riff(chunk("fmt ", format(kPcm, 1, 22050, 16).substr(0, 10)) + chunk("data", kSomeData)),
            WaveProblem::BadHeader },
        Refusal { "no channel", wave(format(kPcm, 0, 22050, 16, 2), kSomeData), WaveProblem::BadHeader },
        Refusal { "rate 0", wave(format(kPcm, 1, 0, 16), kSomeData), WaveProblem::BadHeader },
        Refusal { "rate below the cap", wave(format(kPcm, 1, 999, 16), kSomeData), WaveProblem::RateOutOfRange, 999 },
        Refusal {
            "rate above the cap", wave(format(kPcm, 1, 192001, 16), kSomeData), WaveProblem::RateOutOfRange, 192001 }),
    CaseNameOfWhat {});

// Any bytes at all: every cut of a good file and every header byte changed
// give either sound in range or a refusal, never a read past the bytes, and
// resample cleanly.
TEST(WaveBytes, EveryCutAndEveryChangedHeaderByteIsSafe)
{
    // The kinds with more in their header than a plain format chunk, or
    // with blocks of their own.
    for (const char* name : { "IMA ADPCM 44100 Hz stereo", "MS ADPCM 22050 Hz", "GSM 6.10 8000 Hz",
             "extensible 24-bit 48000 Hz stereo", "RIFX 24-bit 48000 Hz" }) {
        SCOPED_TRACE(name);
        // 10 ms keeps the file small, which matters because it is decoded again for each of its
        // possible lengths.
        const std::string good = fileOf(wavekinds::kindNamed(name), 10);
        ASSERT_FALSE(good.empty());
        std::size_t played = 0;
        // The upper bound is included, so the loop runs from no bytes at all to the whole file.
        for (std::size_t length = 0; length <= good.size(); ++length) {
            const std::string cut = good.substr(0, length);
            EXPECT_EQ(robustness::checkWave(cut), std::vector<std::string> {}) << "cut at " << length;
            played += game::decodeWave(cut).wave.has_value();
        }
        // Cuts inside the data still play what is left.
        EXPECT_GT(played, good.size() / 2);
        // 96 bytes start with the 12-byte RIFF header and go on through the format chunk; the
        // minimum keeps the index inside a shorter file.
        for (std::size_t at = 0; at < std::min<std::size_t>(good.size(), 96); ++at) {
            // Both extremes, the smallest non-zero value and the two sides of the sign bit; in the
            // high byte of a size field they give lengths far beyond the file.
            for (const int value : { 0x00, 0x01, 0x7F, 0x80, 0xFF }) {
                // A fresh copy each time, so one byte at most differs from the good file.
                std::string changed = good;
                changed[at] = static_cast<char>(value);
                EXPECT_EQ(robustness::checkWave(changed), std::vector<std::string> {})
                    << "byte " << at << " = " << value;
            }
        }
    }
}

// Sounds of a few seconds, as desktops ship them, play whole; only past
// 30 s is the rest left off, and the read says so.
TEST(SoundLength, PlaysWholeUpTo30Seconds)
{
    struct Length {
        const char* what;
        int rate;
        int channels;
        double seconds;
        double playedSeconds;
    };
    for (const Length& c : { Length { "a desktop sound of 3.8 s", 48000, 2, 3.8, 3.8 },
             Length { "a desktop sound of 7 s", 44100, 2, 7, 7 }, Length { "6 s of CD sound, 1.06 MB", 44100, 2, 6, 6 },
             Length { "exactly 30 s", 22050, 1, 30, 30 }, Length { "31 s: the first 30", 22050, 1, 31, 30 } }) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::filesystem::path file = folder.path() / "punkte.wav";
        ASSERT_TRUE(wavekinds::writeTone(
            file, { c.what, SF_FORMAT_WAV | SF_FORMAT_PCM_16, c.rate, c.channels, 0 }, c.seconds * 1000));
        const game::WaveRead read = game::readWaveFile(file);
        ASSERT_TRUE(read.wave) << static_cast<int>(read.problem);
        // A product such as 48000 * 3.8 need not be exact in a double, so it is rounded;
        // truncating could lose a frame.
        EXPECT_EQ(read.wave->frames(), static_cast<std::size_t>(std::lround(c.rate * c.playedSeconds)));
        // True for the 31 s sound alone: exactly 30 s is still whole and must not be reported as
        // cut.
        EXPECT_EQ(read.cutShort, c.playedSeconds < c.seconds);
    }
}

// Gives the 44 bytes before the samples: 12 of RIFF header, 24 of format chunk and 8 of data chunk
// header. The RIFF size leaves out its own first 8 bytes, hence dataBytes + 36. The caller appends
// the data.
std::string validHeaderFor(std::uint32_t dataBytes)
{
    return "RIFF" + le(dataBytes + 36, 4) + "WAVE" + chunk("fmt ", format(kPcm, 1, 22050, 16)) + "data"
        + le(dataBytes, 4);
}

// What this process has read from files so far, where the system counts it.
std::optional<long long> bytesReadSoFar()
{
    // The file holds lines of a key and a number. Where it does not exist the first extraction
    // fails, the loop is skipped and the result is nullopt.
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value) {
        if (key == "rchar:")
            return value;
    }
    return std::nullopt;
}

// The cap applies to the size of the file, apart from the 30 s limit on what is decoded: a file
// exactly at the cap plays cut short, one frame more is refused. An oversized file must also be
// turned away without its contents being read.
TEST(WaveFile, TheCapIsWhereTheBytesComeIn)
{
    TempFolder folder;
    const std::uintmax_t cap = game::kMaxSoundFileBytes;
    const std::string atCap = validHeaderFor(static_cast<std::uint32_t>(cap - 44)) + std::string(cap - 44, '\0');
    ASSERT_EQ(atCap.size(), cap);
    // Six minutes of 22.05 kHz, of which the first 30 s are decoded.
    const game::WaveRead read = game::readWaveFile(folder.write("at-cap.wav", atCap));
    ASSERT_TRUE(read.wave);
    EXPECT_EQ(read.wave->frames(), std::size_t { 30 } * 22050);
    EXPECT_TRUE(read.cutShort);
    // The header still states the old data size, so the two extra bytes can only be noticed from
    // the file's length.
    const game::WaveRead over = game::readWaveFile(folder.write("over-cap.wav", atCap + std::string(2, '\0')));
    EXPECT_FALSE(over.wave);
    EXPECT_EQ(over.problem, WaveProblem::TooLarge);
    // decodeWave keeps the same cap for bytes already in memory.
    EXPECT_EQ(game::decodeWave(atCap + std::string(2, '\0')).problem, WaveProblem::TooLarge);

    // 2 GiB that take no room on disk, with a header that would play.
    const std::filesystem::path huge = folder.write("punkte.wav", validHeaderFor(0x7FFFFF00u));
    // Growing the file leaves a hole that reads as zeros. The size stated in the header,
    // 0x7FFFFF00, plus 44 still fits within the 2 GiB, so the data chunk is not longer than the
    // file.
    std::filesystem::resize_file(huge, std::uintmax_t { 2 } << 30);
    const std::optional<long long> before = bytesReadSoFar();
    const game::WaveRead hugeRead = game::readWaveFile(huge);
    const std::optional<long long> after = bytesReadSoFar();
    EXPECT_FALSE(hugeRead.wave);
    EXPECT_EQ(hugeRead.problem, WaveProblem::TooLarge);
    if (before && after) {
        // The margin leaves room for small reads, among them that of the counter itself.
        EXPECT_LT(*after - *before, 4096) << "bytes read from a 2 GiB file";
    }
}

// Each says why it stays silent: what is not there, what is no file to read, and what cannot be opened.
TEST(WaveFile, OnlyRegularFilesAreRead)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "folder.wav");
    // Followed through the link this is a character device that never ends, so reading it to its
    // end would not return.
    std::filesystem::create_symlink("/dev/zero", folder.path() / "device.wav");
    std::filesystem::create_symlink("nowhere.wav", folder.path() / "dangling.wav");
    // A link to itself cannot be resolved, which the system reports differently from a name that
    // does not exist; hence Unreadable and not Missing.
    std::filesystem::create_symlink("loop.wav", folder.path() / "loop.wav");
    const std::pair<const char*, WaveProblem> cases[] = { { "missing.wav", WaveProblem::Missing },
        { "dangling.wav", WaveProblem::Missing }, { "folder.wav", WaveProblem::NotRegular },
        { "device.wav", WaveProblem::NotRegular }, { "loop.wav", WaveProblem::Unreadable } };
    for (const auto& [name, problem] : cases) {
        const game::WaveRead read = game::readWaveFile(folder.path() / name);
        EXPECT_FALSE(read.wave) << name;
        EXPECT_EQ(read.problem, problem) << name;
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
    // A complete wave file that would play if it were read, so a refusal can only come from the
    // kind of file. Its 52 bytes fit in the pipe without a reader.
    const std::string waiting = wave(format(kPcm, 1, 22050, 16), std::string(8, '\0'));
    ASSERT_EQ(write(end, waiting.data(), waiting.size()), static_cast<ssize_t>(waiting.size()));

    const game::WaveRead read = game::readWaveFile(pipe);
    EXPECT_FALSE(read.wave);
    EXPECT_EQ(read.problem, WaveProblem::NotRegular);

    // Room for one byte more than was written, so the count shows both missing and added bytes.
    std::string left(waiting.size() + 1, '\0');
    // The leading :: is needed because the local variable read hides the system call. As the
    // descriptor does not block, an emptied pipe gives -1 here instead of hanging the test.
    EXPECT_EQ(::read(end, left.data(), left.size()), static_cast<ssize_t>(waiting.size()))
        << "bytes taken from the pipe";
    close(end);
}

} // namespace
