#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <span>

#include <sys/stat.h>

#include "game/wavefile.h"
#include "tests/game/soundcheck.h"
#include "tests/game/wavebytes.h"
#include "tests/game/wavekinds.h"
#include "tests/support/casename.h"
#include "tests/support/tempfolder.h"

namespace {

using soundcheck::MonitorRecording;

constexpr int kRate = MonitorRecording::kRate;
// A blip belongs to its own play call when it begins in less than half the
// game's step; on time it begins within a few milliseconds.
constexpr double kLatestStartMs = 150;
// Whole: within this of the blip's length in the file.
constexpr double kWholeWithinMs = 15;

double fileBlipMs(const std::filesystem::path& file)
{
    const game::WaveRead read = game::readWaveFile(file);
    if (!read.wave)
        return 0;
    const auto blips = soundcheck::findBlips(soundcheck::monoSamples(*read.wave), read.wave->sampleRate);
    return blips.size() == 1 ? soundcheck::milliseconds(blips[0].length, read.wave->sampleRate) : 0;
}

double heardMs(const soundcheck::Blip& blip) { return soundcheck::milliseconds(blip.length, kRate); }

// A click, a pause and a click, longer than the time between two plays: the
// second play comes while the first still sounds.
std::filesystem::path clickPauseClick(const TempFolder& folder)
{
    std::vector<float> samples = wavekinds::tone(kRate, 1, 20);
    samples.resize(samples.size() + kRate * 3 / 10);
    const std::vector<float> click = wavekinds::tone(kRate, 1, 20);
    samples.insert(samples.end(), click.begin(), click.end());
    const std::filesystem::path file = folder.path() / "lang.wav";
    return wavekinds::writeWave(file, wavekinds::kindNamed("16-bit 48000 Hz"), samples) ? file
                                                                                        : std::filesystem::path();
}

struct Rhythm {
    int plays;
    int intervalMs;
    int streams; // the playback streams the server sees opened
    int busyMs = 0; // the player's thread held this long soon after each play
};

// Every play heard as one blip of the given length, begun on time; says how
// many were heard and whole. nullopt when no server can start here.
std::optional<soundcheck::Listening> expectEveryPlayHeardWhole(
    const std::filesystem::path& file, Rhythm rhythm, double expectedMs, const QString& firstFile = {})
{
    QString whyNot;
    std::optional<soundcheck::Listening> heard
        = soundcheck::listen(QStringLiteral(KNABBEL_SOUND_DRIVER), QStringLiteral(KNABBEL_SOUND_MODULE_FOLDER),
            QString::fromStdString(file.string()), rhythm.plays, rhythm.intervalMs, whyNot, firstFile, rhythm.busyMs);
    if (!heard) {
        std::printf("no sound server here: %s\n", whyNot.toStdString().c_str());
        return std::nullopt;
    }
    EXPECT_EQ(heard->driverErrors.toStdString(), "");
    EXPECT_EQ(heard->playbackStreams, rhythm.streams);
    EXPECT_EQ(heard->plays.size(), static_cast<std::size_t>(rhythm.plays));
    EXPECT_EQ(heard->blips.size(), heard->plays.size()) << "blips and pieces of blips in the recording";
    int blipsHeard = 0;
    int whole = 0;
    std::string lengths;
    for (std::size_t i = 0; i < heard->plays.size(); ++i) {
        const soundcheck::PlayHeard& play = heard->plays[i];
        EXPECT_TRUE(play.blip) << "blip " << i + 1 << " not heard";
        if (!play.blip)
            continue;
        ++blipsHeard;
        whole += std::abs(heardMs(*play.blip) - expectedMs) <= kWholeWithinMs;
        lengths += " " + std::to_string(std::lround(heardMs(*play.blip))) + " ms";
        EXPECT_NEAR(heardMs(*play.blip), expectedMs, kWholeWithinMs) << "blip " << i + 1;
        EXPECT_LT(*play.latencyMs, kLatestStartMs) << "blip " << i + 1;
    }
    std::printf("blips heard %d of %d, whole %d (%s ms each):%s\n", blipsHeard, rhythm.plays, whole,
        std::to_string(std::lround(expectedMs)).c_str(), lengths.c_str());
    return heard;
}

void expectEveryPlayHeardWhole(const std::filesystem::path& file, Rhythm rhythm)
{
    const double expectedMs = fileBlipMs(file);
    ASSERT_GT(expectedMs, 5.0);
    if (!expectEveryPlayHeardWhole(file, rhythm, expectedMs))
        GTEST_SKIP() << "no sound server here";
}

// Eleven dots eaten in a row, a step of 300 ms apart, as the game plays them,
// all through one stream.
TEST(SoundOnARealServer, EveryBlipIsHeardWholeAndOnTime)
{
    expectEveryPlayHeardWhole(KNABBEL_SHIPPED_SOUND, { 11, 300, 1 });
}

// Dots eaten seconds apart, as after a pause or a box: the stream is closed
// while the game waits, and each blip comes whole and on time through a
// fresh one.
TEST(SoundOnARealServer, ABlipAfterAQuietSpellIsHeardWholeAndOnTime)
{
    expectEveryPlayHeardWhole(KNABBEL_SHIPPED_SOUND, { 3, 2500, 3 });
}

// 80 ms of GSM 6.10 at 8 kHz, made by sox: each play is heard as that one
// blip, whole, with no piece of it after, though the thread that plays it
// is held soon after each play for longer than the sink's buffer lasts.
TEST(SoundOnARealServer, AShortGsmBlipIsHeardWholeWhileTheThreadIsBusy)
{
    expectEveryPlayHeardWhole(KNABBEL_GSM_BLIP, { 3, 300, 1, 60 });
}

// A blip shorter than the sink's buffer, which a server starts only when full.
TEST(SoundOnARealServer, ABlipShorterThanTheBufferIsHeardToo)
{
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "klick.wav";
    ASSERT_TRUE(wavekinds::writeTone(file, wavekinds::kindNamed("16-bit 48000 Hz"), 10));
    expectEveryPlayHeardWhole(file, { 3, 300, 1 });
}

TEST(SoundOnARealServer, ABlipDuringAnotherIsNeitherLostNorLateNorCutShort)
{
    TempFolder folder;
    const std::filesystem::path file = clickPauseClick(folder);
    ASSERT_FALSE(file.empty());
    QString whyNot;
    const auto heard = soundcheck::listen(QStringLiteral(KNABBEL_SOUND_DRIVER),
        QStringLiteral(KNABBEL_SOUND_MODULE_FOLDER), QString::fromStdString(file.string()), 2, 150, whyNot);
    if (!heard)
        GTEST_SKIP() << "no sound server here: " << whyNot.toStdString();

    ASSERT_EQ(heard->plays.size(), 2u);
    EXPECT_EQ(heard->playbackStreams, 1);
    // First click of each play, then the second click of each, 320 ms later.
    ASSERT_EQ(heard->blips.size(), 4u);
    for (const soundcheck::Blip& click : heard->blips)
        EXPECT_NEAR(heardMs(click), 20.0, 5.0);
    ASSERT_TRUE(heard->plays[1].latencyMs);
    EXPECT_LT(*heard->plays[1].latencyMs, kLatestStartMs);
    for (const int play : { 0, 1 }) {
        const soundcheck::Blip& first = heard->blips[static_cast<std::size_t>(play)];
        const soundcheck::Blip& second = heard->blips[static_cast<std::size_t>(play) + 2];
        EXPECT_NEAR(soundcheck::milliseconds(second.start - first.start, kRate), 320.0, 5.0) << "play " << play + 1;
    }
}

constexpr double kBlipMs = 120;

class EveryWaveKindOnARealServer : public testing::TestWithParam<wavekinds::WaveKind> { };

// Whatever the wave's encoding, rate and channels: three dots a step apart,
// three blips of the file's whole sound, on time, through one stream. The
// sound is the tone written, and with a lossy codec the ringing after it.
TEST_P(EveryWaveKindOnARealServer, EveryBlipIsHeardWhole)
{
    const wavekinds::WaveKind& kind = GetParam();
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "punkte.wav";
    ASSERT_TRUE(wavekinds::writeTone(file, kind, kBlipMs));
    const double fileMs = fileBlipMs(file);
    EXPECT_GE(fileMs, kBlipMs - kWholeWithinMs);
    if (!expectEveryPlayHeardWhole(file, { 3, 300, 1 }, fileMs))
        GTEST_SKIP() << "no sound server here";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EveryWaveKindOnARealServer, testing::ValuesIn(wavekinds::everyKind()), CaseNameOfWhat {});

// 1.06 MB, which was once too large for a blip.
TEST(SoundOnARealServer, SixSecondsOfCdSoundPlayWhole)
{
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "punkte.wav";
    ASSERT_TRUE(wavekinds::writeTone(file, wavekinds::kindNamed("16-bit 44100 Hz stereo"), 6000));
    if (!expectEveryPlayHeardWhole(file, { 1, 7000, 1 }, 6000))
        GTEST_SKIP() << "no sound server here";
}

// A sink opened for a 48 kHz sound plays a blip of 8 kHz resampled: whole,
// and a clean tone, with none of the mirror images an interpolating
// converter would add.
TEST(SoundOnARealServer, ABlipAtAnotherRateThanTheSinksIsResampledCleanly)
{
    TempFolder folder;
    const std::filesystem::path first = folder.path() / "erster.wav";
    ASSERT_TRUE(wavekinds::writeTone(first, wavekinds::kindNamed("16-bit 48000 Hz"), 50));
    const std::filesystem::path file = folder.path() / "punkte.wav";
    ASSERT_TRUE(wavekinds::writeTone(file, wavekinds::kindNamed("16-bit 8000 Hz"), 300));
    const auto heard = expectEveryPlayHeardWhole(file, { 2, 600, 1 }, 300, QString::fromStdString(first.string()));
    if (!heard)
        GTEST_SKIP() << "no sound server here";
    for (const soundcheck::PlayHeard& play : heard->plays) {
        if (!play.blip)
            continue;
        // The middle of the blip, clear of the tone's sharp start and end.
        const std::span<const float> middle
            = std::span(heard->recording).subspan(play.blip->start + play.blip->length / 4, play.blip->length / 2);
        const wavekinds::ToneFit fit = wavekinds::fitTone(middle, kRate, 1000);
        EXPECT_NEAR(fit.amplitude, 0.5, 0.02);
        EXPECT_LT(fit.restDb, -50) << "beside the tone";
        std::printf("resampled blip: amplitude %.3f, rest %.1f dB\n", fit.amplitude, fit.restDb);
    }
}

// The sound file a case plays, made in the folder; an empty path when it cannot be made.
using MakeSound = std::filesystem::path (*)(const TempFolder& folder);

std::filesystem::path shipped(const TempFolder&) { return KNABBEL_SHIPPED_SOUND; }

std::filesystem::path tone(const TempFolder& folder, const char* kind, double ms)
{
    const std::filesystem::path file = folder.path() / "punkte.wav";
    return wavekinds::writeTone(file, wavekinds::kindNamed(kind), ms) ? file : std::filesystem::path();
}

// A wave of 16-bit PCM whose header gives the rate.
std::filesystem::path atRate(const TempFolder& folder, std::uint32_t rate)
{
    return folder.write("punkte.wav", wavebytes::wave(wavebytes::format(1, 1, rate, 16), std::string(8, '\0')));
}

// punkte.wav as a symbolic link to the target.
std::filesystem::path linkTo(const TempFolder& folder, const char* target)
{
    std::filesystem::create_symlink(target, folder.path() / "punkte.wav");
    return folder.path() / "punkte.wav";
}

struct Outcome {
    const char* what;
    enum Module { Beside, Installed, Missing } module;
    MakeSound make;
    const char* saidOnce; // a part of the one line on standard error, or nullptr for none
};

void PrintTo(const Outcome& c, std::ostream* out) { *out << c.what; }

class SoundWithoutADevice : public testing::TestWithParam<Outcome> { };

// No sound server: the game plays on in silence, and says only what a user
// can mend, once.
TEST_P(SoundWithoutADevice, IsSilentAndSaysAtMostOneLine)
{
    const Outcome& c = GetParam();
    TempFolder folder;
    const std::filesystem::path program = folder.path() / "bin";
    std::filesystem::create_directories(program);
    std::filesystem::path moduleFolder = program;
    if (c.module == Outcome::Beside)
        moduleFolder = KNABBEL_SOUND_MODULE_FOLDER;
    if (c.module == Outcome::Installed) {
        const std::filesystem::path installed = program / KNABBEL_SOUND_MODULE_FROM_PROGRAM;
        std::filesystem::create_directories(installed);
        std::filesystem::copy_file(
            KNABBEL_SOUND_MODULE_FILE, installed / std::filesystem::path(KNABBEL_SOUND_MODULE_FILE).filename());
    }
    const std::filesystem::path file = c.make(folder);
    ASSERT_FALSE(file.empty());

    QProcess driver;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString home = QString::fromStdString(folder.path().string());
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + home + QStringLiteral("/no-server"));
    driver.setProcessEnvironment(environment);
    driver.start(QStringLiteral(KNABBEL_SOUND_DRIVER),
        { QString::fromStdString(moduleFolder.string()), QString::fromStdString(file.string()), QStringLiteral("3"),
            QStringLiteral("20") });
    driver.closeWriteChannel();
    // Not a time limit on the sound: a driver still running then waits for ever.
    const bool ended = driver.waitForFinished(60000);
    if (!ended)
        driver.kill();
    ASSERT_TRUE(ended) << "the driver hangs";
    EXPECT_EQ(driver.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(driver.exitCode(), 0);
    EXPECT_EQ(driver.readAllStandardOutput().count("play "), 3);

    const QString said = QString::fromUtf8(driver.readAllStandardError());
    if (!c.saidOnce) {
        EXPECT_EQ(said.toStdString(), "");
        return;
    }
    EXPECT_EQ(said.count(QLatin1Char('\n')), 1) << said.toStdString();
    EXPECT_TRUE(said.contains(QString::fromUtf8(c.saidOnce))) << said.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundWithoutADevice,
    testing::Values(Outcome { "module beside the program", Outcome::Beside, shipped, nullptr },
        Outcome { "module where it is installed", Outcome::Installed, shipped, nullptr },
        Outcome { "module missing", Outcome::Missing, shipped, "Tonmodul knabbelsound fehlt" },
        Outcome { "A-law", Outcome::Beside, [](const TempFolder& folder) { return tone(folder, "A-law 8000 Hz", 100); },
            nullptr },
        Outcome { "missing", Outcome::Beside, [](const TempFolder& folder) { return folder.path() / "punkte.wav"; },
            "punkte.wav“ fehlt und bleibt stumm." },
        Outcome { "a link to nothing", Outcome::Beside,
            [](const TempFolder& folder) { return linkTo(folder, "nirgends.wav"); },
            "punkte.wav“ fehlt und bleibt stumm." },
        Outcome { "a folder", Outcome::Beside,
            [](const TempFolder& folder) {
                std::filesystem::create_directory(folder.path() / "punkte.wav");
                return folder.path() / "punkte.wav";
            },
            "punkte.wav“ ist keine gewöhnliche Datei und bleibt stumm." },
        Outcome { "named pipe", Outcome::Beside,
            [](const TempFolder& folder) {
                const std::filesystem::path file = folder.path() / "punkte.wav";
                return mkfifo(file.c_str(), 0600) == 0 ? file : std::filesystem::path();
            },
            "punkte.wav“ ist keine gewöhnliche Datei und bleibt stumm." },
        Outcome { "a link to itself", Outcome::Beside,
            [](const TempFolder& folder) { return linkTo(folder, "punkte.wav"); },
            "punkte.wav“ lässt sich nicht lesen und bleibt stumm." },
        Outcome { "text", Outcome::Beside,
            [](const TempFolder& folder) { return folder.write("punkte.wav", "RIFF, sagte der Hund"); },
            "punkte.wav“ ist keine Wave-Datei und bleibt stumm." },
        Outcome { "a broken header", Outcome::Beside,
            [](const TempFolder& folder) {
                return folder.write("punkte.wav", wavebytes::riff(wavebytes::chunk("data", "abcd")));
            },
            "punkte.wav“ hat einen fehlerhaften Dateikopf oder eine unbekannte Kodierung und bleibt stumm." },
        Outcome { "a rate of 999 Hz", Outcome::Beside, [](const TempFolder& folder) { return atRate(folder, 999); },
            "punkte.wav“ hat eine Abtastrate von 999 Hz, die nicht zwischen 1 und 192 kHz liegt, und bleibt stumm." },
        Outcome { "a rate of 384 kHz", Outcome::Beside, [](const TempFolder& folder) { return atRate(folder, 384000); },
            "punkte.wav“ hat eine Abtastrate von 384000 Hz, die nicht zwischen 1 und 192 kHz liegt, und bleibt "
            "stumm." },
        Outcome { "2 GiB", Outcome::Beside,
            [](const TempFolder& folder) {
                const std::filesystem::path file = folder.write("punkte.wav",
                    wavebytes::riff(wavebytes::chunk("fmt ", wavebytes::format(1, 1, 22050, 16))) + "data"
                        + wavebytes::le(0x7FFFFF00u, 4));
                std::filesystem::resize_file(file, std::uintmax_t { 2 } << 30);
                return file;
            },
            "punkte.wav“ ist größer als 16 MiB und bleibt stumm." },
        Outcome { "31 s", Outcome::Beside,
            [](const TempFolder& folder) { return tone(folder, "8-bit 8000 Hz", 31000); },
            "ist länger als 30 s; nur die ersten 30 s erklingen" }),
    CaseNameOfWhat {});

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
