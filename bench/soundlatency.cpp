// How the dot sound reaches a real sound server: the game's sound module
// plays data/punkte.wav eleven times at the game's step rhythm into a null
// sink of a private PulseAudio server, and its recording shows which blips
// came out, whether whole, and how long after their play call they began.
//
//   soundlatency [ROUNDS [MODULE_FOLDER [STEP_MS]]]
//
// MODULE_FOLDER: where the sound module to measure is, the built one unless given.
// STEP_MS: the time between two plays; past the module's quiet spell (2500)
// every blip comes through a freshly opened stream.
#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/wavefile.h"
#include "tests/game/soundcheck.h"

namespace {

constexpr int kPlays = 11;
constexpr int kGameStepMs = 300;
// A blip counts as whole when it sounds within this of the file's own length.
constexpr double kWholeWithinMs = 15;

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::stoi(argv[1]) : 5;
    const QString moduleFolder
        = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(KNABBEL_SOUND_MODULE_FOLDER);
    const int stepMs = argc > 3 ? std::stoi(argv[3]) : kGameStepMs;
    const auto wave = game::readWaveFile(KNABBEL_SHIPPED_SOUND);
    if (!wave.wave) {
        std::fputs("soundlatency: the shipped sound cannot be read\n", stderr);
        return 1;
    }
    const double fileMs = soundcheck::milliseconds(
        soundcheck::findBlips(soundcheck::monoSamples(*wave.wave), wave.wave->sampleRate).at(0).length,
        wave.wave->sampleRate);
    std::printf("blip in the file: %.1f ms sounding\n", fileMs);
    std::printf("round  heard  whole  latency ms: median  max\n");
    for (int round = 0; round < rounds; ++round) {
        QString whyNot;
        const auto heard = soundcheck::listen(QStringLiteral(KNABBEL_SOUND_DRIVER), moduleFolder,
            QStringLiteral(KNABBEL_SHIPPED_SOUND), kPlays, stepMs, whyNot);
        if (!heard) {
            std::fprintf(stderr, "soundlatency: %s\n", qPrintable(whyNot));
            return 1;
        }
        int whole = 0;
        int count = 0;
        std::vector<double> latencies;
        for (const soundcheck::PlayHeard& play : heard->plays) {
            if (!play.blip)
                continue;
            ++count;
            const double ms = soundcheck::milliseconds(play.blip->length, soundcheck::MonitorRecording::kRate);
            whole += ms >= fileMs - kWholeWithinMs && ms <= fileMs + kWholeWithinMs;
            latencies.push_back(*play.latencyMs);
        }
        std::printf("%5d  %2d/%-2zu  %5d  %18.1f  %4.1f\n", round + 1, count, heard->plays.size(), whole,
            median(latencies), latencies.empty() ? 0.0 : *std::max_element(latencies.begin(), latencies.end()));
        for (const soundcheck::PlayHeard& play : heard->plays) {
            if (play.blip)
                std::printf("       %.1f ms long, %.1f ms late\n",
                    soundcheck::milliseconds(play.blip->length, soundcheck::MonitorRecording::kRate), *play.latencyMs);
            else
                std::printf("       not heard\n");
        }
        if (!heard->driverErrors.isEmpty())
            std::printf("       driver said: %s\n", qPrintable(heard->driverErrors.trimmed()));
    }
    return 0;
}
