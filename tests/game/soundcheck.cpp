/*
 * Runs a driver program against a private PulseAudio server and measures what could be heard of
 * each play. The server has a null sink, whose monitor is recorded while a second client counts
 * playback streams opened and closed. The server, the stream watcher and the recorder must each be
 * ready before the driver starts, or its first sound could be missed. Afterwards the recording is
 * cut into blips, and each play time the driver printed is matched with the first blip that
 * arrived after it and before the next play.
 */
#include "tests/game/soundcheck.h"

#include <QEventLoop>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace soundcheck {
namespace {

// The server creates its sink under this name and monitorSource() builds the recorder's device
// from it, so the two cannot drift apart.
constexpr const char* kSink = "knabbel_check";
// Readiness, not speed: a server or recorder that is not there by then will not come.
constexpr auto kStartLimit = std::chrono::seconds(20);

// Home, runtime and configuration paths all lead into the temporary folder, and an inherited
// PULSE_SERVER or session bus address is dropped, so the daemon neither picks up nor disturbs the
// user's own sound setup.
QProcessEnvironment privateEnvironment(const QString& folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), folder);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
    environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), folder + QStringLiteral("/pulse"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("PULSE_SERVER"));
    return environment;
}

QString socketIn(const QTemporaryDir& folder) { return folder.filePath(QStringLiteral("native")); }

} // namespace

// Returns a server only once its socket accepts a connection, because a started process may not be
// listening yet. On failure the result is null and whyNot holds the reason; a daemon already
// started is ended by the destructor.
std::unique_ptr<PulseServer> PulseServer::start(QString& whyNot)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (program.isEmpty()) {
        whyNot = QStringLiteral("pulseaudio is not installed");
        return nullptr;
    }
    std::unique_ptr<PulseServer> server(new PulseServer);
    if (!server->folder_.isValid()) {
        whyNot = QStringLiteral("no temporary folder");
        return nullptr;
    }
    server->daemon_.setProcessEnvironment(privateEnvironment(server->folder_.path()));
    // The daemon logs to standard error; merging the channels lets the readAll() below put that
    // log into whyNot.
    server->daemon_.setProcessChannelMode(QProcess::MergedChannels);
    // No configuration files, no session bus, no autospawn: only a null sink
    // and the socket, so the server is the same on every machine and also
    // runs as root.
    server->daemon_.start(program,
        { QStringLiteral("--daemonize=no"), QStringLiteral("--system=false"), QStringLiteral("--exit-idle-time=-1"),
            QStringLiteral("--use-pid-file=false"), QStringLiteral("--disable-shm=yes"),
            QStringLiteral("--realtime=false"), QStringLiteral("--high-priority=false"),
            QStringLiteral("--log-target=stderr"), QStringLiteral("--log-level=error"), QStringLiteral("-n"),
            QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=%1 rate=48000 channels=2").arg(kSink),
            QStringLiteral("-L"),
            QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=%1").arg(socketIn(server->folder_)),
            QStringLiteral("-L"), QStringLiteral("module-always-sink") });
    if (!server->daemon_.waitForStarted()) {
        whyNot = QStringLiteral("pulseaudio did not start: ") + server->daemon_.errorString();
        return nullptr;
    }
    const auto until = Clock::now() + kStartLimit;
    while (Clock::now() < until) {
        QLocalSocket probe;
        probe.connectToServer(socketIn(server->folder_));
        if (probe.waitForConnected(200))
            return server;
        // Waiting for the daemon's end also paces the loop: a probe of a socket that does not
        // exist yet fails at once, without using its 200 ms.
        if (server->daemon_.waitForFinished(50)) {
            whyNot = QStringLiteral("pulseaudio ended at once: ")
                + QString::fromLocal8Bit(server->daemon_.readAll()).trimmed();
            return nullptr;
        }
    }
    whyNot = QStringLiteral("pulseaudio opened no socket");
    return nullptr;
}

// Asks politely first and kills after five seconds. The last wait makes sure the process is gone
// before its QProcess is destroyed.
PulseServer::~PulseServer()
{
    daemon_.terminate();
    if (!daemon_.waitForFinished(5000))
        daemon_.kill();
    daemon_.waitForFinished();
}

QString PulseServer::address() const { return QStringLiteral("unix:") + socketIn(folder_); }

QString PulseServer::monitorSource() const { return QString::fromLatin1(kSink) + QStringLiteral(".monitor"); }

MonitorRecording::MonitorRecording(const PulseServer& server)
{
    // Connected before the start so that the first output already passes through takeWhatCame(),
    // which also notes its arrival time.
    QObject::connect(&recorder_, &QProcess::readyReadStandardOutput, [this] { takeWhatCame(); });
    recorder_.start(QStringLiteral("parec"),
        { QStringLiteral("--server=") + server.address(), QStringLiteral("--device=") + server.monitorSource(),
            QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(kRate), QStringLiteral("--channels=1"),
            QStringLiteral("--latency-msec=5"), QStringLiteral("--raw") });
}

MonitorRecording::~MonitorRecording() { stop(); }

// A running recorder is not enough: it is ready when the first samples are in. They come even
// before a play, since the monitor of an idle null sink delivers silence.
bool MonitorRecording::started(QString& whyNot)
{
    if (!recorder_.waitForStarted()) {
        whyNot = QStringLiteral("parec did not start: ") + recorder_.errorString();
        return false;
    }
    const auto until = Clock::now() + kStartLimit;
    while (samples_.empty() && Clock::now() < until) {
        if (recorder_.state() == QProcess::NotRunning) {
            whyNot = QStringLiteral("parec ended: ") + QString::fromLocal8Bit(recorder_.readAllStandardError());
            return false;
        }
        // No event loop is needed here, as waitForReadyRead() itself emits the signal that fills
        // samples_.
        recorder_.waitForReadyRead(100);
    }
    if (samples_.empty())
        whyNot = QStringLiteral("parec recorded nothing");
    return !samples_.empty();
}

// Waits until the recording has reached the given moment, judged by the number of samples and not
// by the clock. Needs at least one piece, which a true result from started() guarantees. At 48000
// samples a second, a first piece ending at sample 240 and a moment 2 s after it give a target of
// 96240.
void MonitorRecording::catchUpWith(Clock::time_point moment)
{
    // The sink mixes kRate samples a second of the server's clock, from before the first
    // piece came in on.
    const Piece first = pieces_.front();
    // A moment before the first piece gives a negative span; it is raised to zero below, since a
    // negative number must not be converted to size_t.
    const double seconds = std::chrono::duration<double>(moment - first.at).count();
    const std::size_t wanted = first.end + static_cast<std::size_t>(std::max(0.0, seconds) * kRate);
    const auto until = Clock::now() + kStartLimit;
    while (samples_.size() < wanted && recorder_.state() != QProcess::NotRunning && Clock::now() < until)
        recorder_.waitForReadyRead(100);
}

// May be called more than once: listen() stops the recording before reading it, and the destructor
// then finds nothing running.
void MonitorRecording::stop()
{
    if (recorder_.state() == QProcess::NotRunning)
        return;
    takeWhatCame();
    recorder_.terminate();
    if (!recorder_.waitForFinished(5000))
        recorder_.kill();
    recorder_.waitForFinished();
}

void MonitorRecording::takeWhatCame()
{
    const Clock::time_point now = Clock::now();
    pending_ += recorder_.readAllStandardOutput();
    // A read may end in the middle of a 16-bit sample. Of 5 bytes 4 are used, and the odd one
    // stays in pending_ until its other half arrives.
    const qsizetype whole = pending_.size() / 2 * 2;
    for (qsizetype i = 0; i < whole; i += 2) {
        // Through uint8_t, because a plain char may be signed and would spoil the combined value.
        // The bytes 0x00 and 0x80 give 0x8000, which is -32768 and so -1.0.
        const auto low = static_cast<std::uint8_t>(pending_[i]);
        const auto high = static_cast<std::uint8_t>(pending_[i + 1]);
        const auto value = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
        samples_.push_back(static_cast<float>(value) / 32768.0f);
    }
    pending_.remove(0, whole);
    // A piece holds the sample count reached and its arrival time. Reads that complete no sample
    // add none, so the ends keep rising, as the binary search in timeOf() needs.
    if (whole > 0)
        pieces_.push_back({ samples_.size(), now });
}

// Gives the arrival time of the piece that holds the sample, so samples of one piece share one
// time. With pieces ending at 100 and 250, sample 99 is in the first and sample 100 in the second.
// A sample not yet recorded gets the latest possible time.
Clock::time_point MonitorRecording::timeOf(std::size_t sample) const
{
    const auto piece = std::upper_bound(pieces_.begin(), pieces_.end(), sample,
        [](std::size_t wanted, const Piece& candidate) { return wanted < candidate.end; });
    return piece == pieces_.end() ? Clock::time_point::max() : piece->at;
}

PlaybackStreams::PlaybackStreams(const PulseServer& server)
    : address_(server.address())
{
    QObject::connect(&subscriber_, &QProcess::readyReadStandardOutput, [this] { takeWhatCame(); });
    // Line by line, so each event is there when it happens, not when the
    // subscriber ends.
    subscriber_.start(QStringLiteral("stdbuf"),
        { QStringLiteral("-oL"), QStringLiteral("pactl"), QStringLiteral("--server=") + server.address(),
            QStringLiteral("subscribe") });
}

PlaybackStreams::~PlaybackStreams() { stop(); }

bool PlaybackStreams::watching(QString& whyNot)
{
    if (!subscriber_.waitForStarted()) {
        whyNot = QStringLiteral("pactl did not start: ") + subscriber_.errorString();
        return false;
    }
    // The subscription is in place once a client that comes and goes shows in it.
    const auto until = Clock::now() + kStartLimit;
    // Each round lets a short-lived pactl client connect and leave, then gives the subscriber 100
    // ms to report it; sawAnEvent_ is set inside that wait.
    while (!sawAnEvent_ && Clock::now() < until) {
        if (subscriber_.state() == QProcess::NotRunning) {
            whyNot = QStringLiteral("pactl ended: ") + QString::fromLocal8Bit(subscriber_.readAllStandardError());
            return false;
        }
        QProcess probe;
        probe.start(QStringLiteral("pactl"), { QStringLiteral("--server=") + address_, QStringLiteral("info") });
        probe.waitForFinished();
        subscriber_.waitForReadyRead(100);
    }
    if (!sawAnEvent_)
        whyNot = QStringLiteral("pactl reported no event");
    // Starts the counts afresh, so that listen() sees only streams opened after the watcher was
    // ready.
    opened_ = 0;
    closed_ = 0;
    return sawAnEvent_;
}

void PlaybackStreams::stop()
{
    if (subscriber_.state() == QProcess::NotRunning)
        return;
    subscriber_.terminate();
    if (!subscriber_.waitForFinished(5000))
        subscriber_.kill();
    subscriber_.waitForFinished();
    // Reads once more after the end, so that lines written just before it are still counted.
    takeWhatCame();
}

void PlaybackStreams::takeWhatCame()
{
    pending_ += subscriber_.readAllStandardOutput();
    qsizetype end = 0;
    // Only complete lines are examined; a partial one waits in pending_ for its rest. Any event
    // proves the subscription works, but only those on a sink-input, a playback stream, change the
    // counts.
    while ((end = pending_.indexOf('\n')) >= 0) {
        const QByteArray line = pending_.left(end);
        pending_.remove(0, end + 1);
        sawAnEvent_ = sawAnEvent_ || line.startsWith("Event ");
        opened_ += line.startsWith("Event 'new' on sink-input");
        closed_ += line.startsWith("Event 'remove' on sink-input");
    }
}

std::vector<Blip> findBlips(std::span<const float> samples, int rate)
{
    // A blip runs from its first sample past 1 % of full scale to its last;
    // pauses shorter than 10 ms belong to the blip around them.
    constexpr float kSounding = 0.01f;
    // A hundredth of a second in samples: 480 at 48000 Hz. It also bridges the quiet samples where
    // a tone crosses zero.
    const std::size_t bridge = static_cast<std::size_t>(rate / 100);
    std::vector<Blip> blips;
    for (std::size_t at = 0; at < samples.size(); ++at) {
        if (std::abs(samples[at]) < kSounding)
            continue;
        // A blip at 1000 with length 50 takes in a sounding sample up to 1530, which makes its
        // length 531; one at 1531 begins a new blip.
        if (!blips.empty() && at <= blips.back().start + blips.back().length + bridge)
            blips.back().length = at + 1 - blips.back().start;
        else
            blips.push_back({ at, 1 });
    }
    return blips;
}

// Averages the interleaved channels of each frame, so a sound that is equal on all channels keeps
// its level. In stereo, frame 3 is made of samples 6 and 7.
std::vector<float> monoSamples(const game::Wave& wave)
{
    std::vector<float> mono(wave.frames());
    for (std::size_t frame = 0; frame < mono.size(); ++frame) {
        for (int channel = 0; channel < wave.channels; ++channel)
            mono[frame]
                += wave.samples[frame * static_cast<std::size_t>(wave.channels) + static_cast<std::size_t>(channel)];
        mono[frame] /= static_cast<float>(wave.channels);
    }
    return mono;
}

double milliseconds(std::size_t samples, int rate) { return 1000.0 * static_cast<double>(samples) / rate; }

} // namespace soundcheck

namespace soundcheck {

// Gives nullopt, with the reason in whyNot, only when the server, the watcher or the recorder is
// not ready; trouble in the driver shows in the result instead. The server is declared first and
// so destroyed last, after its two clients have stopped.
std::optional<Listening> listen(const QString& driver, const QString& programFolder, const QString& waveFile, int plays,
    int intervalMs, QString& whyNot, const QString& firstFile, int busyMs)
{
    const std::unique_ptr<PulseServer> server = PulseServer::start(whyNot);
    if (!server)
        return std::nullopt;
    PlaybackStreams streams(*server);
    if (!streams.watching(whyNot))
        return std::nullopt;
    MonitorRecording recording(*server);
    if (!recording.started(whyNot))
        return std::nullopt;

    QProcess player;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PULSE_SERVER"), server->address());
    player.setProcessEnvironment(environment);
    QEventLoop untilDone;
    QObject::connect(&player, &QProcess::finished, &untilDone, &QEventLoop::quit);
    // A program that cannot be started emits no finished signal, so an error has to end the wait
    // too.
    QObject::connect(&player, &QProcess::errorOccurred, &untilDone, &QEventLoop::quit);
    QByteArray said;
    QObject::connect(&player, &QProcess::readyReadStandardOutput, [&] { said += player.readAllStandardOutput(); });
    // The driver ends when told, once it has played. That is when the module has closed
    // its streams by itself, as it does a while after their last sound, and the recording
    // holds what they played, however far a busy server or recorder fell behind.
    QTimer whenPlayed;
    std::optional<Clock::time_point> allPlayed;
    QObject::connect(&whenPlayed, &QTimer::timeout, [&] {
        if (!allPlayed && said.count("play ") == plays)
            allPlayed = Clock::now();
        // Without the test for an opened stream, 0 closed of 0 opened would pass for done. If no
        // stream opens or one stays open, the time limit after the last play ends the wait.
        const bool closed = streams.opened() > 0 && streams.closed() == streams.opened();
        if (allPlayed && (closed || Clock::now() > *allPlayed + kStartLimit)) {
            whenPlayed.stop();
            // The recording catches up before the driver's input is closed, since that closing is
            // what tells the driver to end.
            recording.catchUpWith(Clock::now());
            player.closeWriteChannel();
        }
    });
    QStringList arguments { programFolder, waveFile, QString::number(plays), QString::number(intervalMs) };
    // The driver's arguments go by position, so an empty first file is still passed when a busy
    // time follows it. With neither, the list stops after the interval.
    if (!firstFile.isEmpty() || busyMs > 0)
        arguments << firstFile;
    if (busyMs > 0)
        arguments << QString::number(busyMs);
    player.start(driver, arguments);
    whenPlayed.start(20);
    untilDone.exec();
    player.waitForFinished();
    said += player.readAllStandardOutput();
    recording.stop();
    streams.stop();

    Listening heard;
    heard.playbackStreams = streams.opened();
    heard.driverErrors = QString::fromLocal8Bit(player.readAllStandardError());
    // The text after the five characters of "play " is read as nanoseconds on Clock, which lets it
    // be compared with the recorder's arrival times.
    for (const QByteArray& line : said.split('\n')) {
        if (line.startsWith("play "))
            heard.plays.push_back(
                { Clock::time_point(std::chrono::nanoseconds(line.mid(5).toLongLong())), std::nullopt, std::nullopt });
    }
    heard.recording = recording.samples();
    heard.blips = findBlips(heard.recording, MonitorRecording::kRate);
    // Each play owns the time from its call up to the next call, and the last play all the time
    // after it. With calls at 0 and 300 ms, blips arriving at 40 and 330 ms give latencies of 40
    // and 30 ms. The first blip in the span counts; others remain only in heard.blips, and a play
    // without one keeps both values empty.
    for (std::size_t i = 0; i < heard.plays.size(); ++i) {
        const Clock::time_point from = heard.plays[i].calledAt;
        const auto to = i + 1 < heard.plays.size() ? heard.plays[i + 1].calledAt : Clock::time_point::max();
        for (const Blip& blip : heard.blips) {
            const Clock::time_point onset = recording.timeOf(blip.start);
            if (onset >= from && onset < to) {
                heard.plays[i].blip = blip;
                heard.plays[i].latencyMs = std::chrono::duration<double, std::milli>(onset - from).count();
                break;
            }
        }
    }
    return heard;
}

} // namespace soundcheck
