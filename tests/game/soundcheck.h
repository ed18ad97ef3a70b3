#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "game/wavefile.h"

// Listening to what a program really plays: a sound server of our own with
// a sink that plays into nothing, a recording of that sink, and the blips
// found in it.
namespace soundcheck {

using Clock = std::chrono::steady_clock;

// A PulseAudio server for as long as the object lives, on a socket in a
// folder of its own, with one null sink as its default output.
class PulseServer {
public:
    // The running server, or nullptr with the reason in whyNot.
    static std::unique_ptr<PulseServer> start(QString& whyNot);
    ~PulseServer();

    // For PULSE_SERVER.
    QString address() const;
    QString monitorSource() const;

private:
    PulseServer() = default;
    QTemporaryDir folder_;
    QProcess daemon_;
};

// The null sink's monitor, mono at kRate (recorded as 16-bit, kept from -1
// to 1), with the time each piece came in. The monitor gets the sound as the
// server mixes it, which on a device comes out the sink's latency later.
class MonitorRecording {
public:
    static constexpr int kRate = 48000;

    explicit MonitorRecording(const PulseServer& server);
    ~MonitorRecording();
    // Whether the recorder runs and its first samples have come in.
    bool started(QString& whyNot);
    // Records on until the recording holds all the sink mixed up to the moment, however
    // far the server and the recorder have fallen behind it (within a generous limit).
    void catchUpWith(Clock::time_point moment);
    void stop();

    const std::vector<float>& samples() const { return samples_; }
    // When the piece holding sample i came in. Not the sample count from the
    // start: a server that mixes again what it had mixed ahead (to start a
    // stream at once) hands the monitor more samples than time has passed.
    Clock::time_point timeOf(std::size_t sample) const;

private:
    void takeWhatCame();

    QProcess recorder_;
    QByteArray pending_;
    std::vector<float> samples_;
    struct Piece {
        std::size_t end; // samples up to here came in at
        Clock::time_point at;
    };
    std::vector<Piece> pieces_;
};

// The playback streams the server opens, as it reports them to a
// subscriber, from the moment watching() returns until stop().
class PlaybackStreams {
public:
    explicit PlaybackStreams(const PulseServer& server);
    ~PlaybackStreams();
    // Whether the subscription runs and the server reports to it.
    bool watching(QString& whyNot);
    void stop();
    int opened() const { return opened_; }
    int closed() const { return closed_; }

private:
    void takeWhatCame();

    QString address_;
    QProcess subscriber_;
    QByteArray pending_;
    bool sawAnEvent_ = false;
    int opened_ = 0;
    int closed_ = 0;
};

struct Blip {
    std::size_t start = 0; // samples
    std::size_t length = 0;
};

// Stretches of sound in samples from -1 to 1 at rate, louder than a quiet
// hiss, apart by more than a short pause.
std::vector<Blip> findBlips(std::span<const float> samples, int rate);

// The wave's channels mixed into one, for findBlips.
std::vector<float> monoSamples(const game::Wave& wave);

// Milliseconds of a blip at rate.
double milliseconds(std::size_t samples, int rate);

} // namespace soundcheck

namespace soundcheck {

// One play call and what the output made of it.
struct PlayHeard {
    Clock::time_point calledAt;
    std::optional<Blip> blip; // the first blip that began after this call and before the next
    std::optional<double> latencyMs;
};

struct Listening {
    std::vector<PlayHeard> plays;
    std::vector<float> recording; // what the sink played, at MonitorRecording::kRate
    std::vector<Blip> blips; // all of them
    int playbackStreams = 0; // the streams the driver opened on the server
    QString driverErrors;
};

// Runs the sound driver (see sounddriver.cpp) against a fresh server and
// records what it plays; firstFile, where given, is made ready before the
// wave file, and busyMs holds the driver's thread that long after each play.
// The driver is let go once it has played and the module has closed every
// stream it opened, and the recording holds all that came out.
// nullopt with the reason when no server can start here.
std::optional<Listening> listen(const QString& driver, const QString& programFolder, const QString& waveFile, int plays,
    int intervalMs, QString& whyNot, const QString& firstFile = {}, int busyMs = 0);

} // namespace soundcheck
