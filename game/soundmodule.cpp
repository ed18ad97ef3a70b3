// The sound module: the game's SoundBackend on a Qt audio sink that is open while blips sound.
#include <QAudioSink>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "common/qt/quietwarnings.h"
#include "game/blipmixer.h"
#include "game/qtsound.h"
#include "game/resampler.h"
#include "game/wavefile.h"

namespace game {
namespace {

// The sink's buffer: enough to ride out the user-interface thread held up on a
// busy machine (with 50 ms a sounding blip broke into pieces there), short
// enough that a blip mixed into a sounding one, which follows what the buffer
// holds, is late by at most a third of a step.
constexpr int kBufferMs = 100;
// How often the buffer is topped up while a blip sounds; the feeding stops
// when the last one has been handed over.
constexpr int kFeedMs = 10;
// A blip that starts into silence and, with the silence after it, lasts no
// longer than this is handed to the sink whole at its start, past the
// buffer: a busy moment of the thread later on, longer than the buffer, would
// otherwise split it, its end heard after a gap. Shorter than a step of the
// game, so the blip of the next dot never waits behind it.
constexpr int kWholeBlipMs = 250;
// How long the sink stays open after the last blip began and after its last
// frames were handed over: long past their sounding and past the few steps
// between two dots of a walk, short enough that a waiting game soon sleeps.
// A blip after it opens a fresh sink, which costs a few milliseconds.
constexpr int kCloseAfterMs = 1500;

// What is wrong with a sound that stays silent, as the rest of a sentence
// whose subject is the sound.
std::string silentBecause(const WaveRead& read)
{
    switch (read.problem) {
    case WaveProblem::Missing:
        return "fehlt und bleibt stumm";
    case WaveProblem::NotRegular:
        return "ist keine gewöhnliche Datei und bleibt stumm";
    case WaveProblem::TooLarge:
        return "ist größer als " + std::to_string(kMaxSoundFileBytes >> 20) + " MiB und bleibt stumm";
    case WaveProblem::NotWave:
        return "ist keine Wave-Datei und bleibt stumm";
    case WaveProblem::BadHeader:
        return "hat einen fehlerhaften Dateikopf oder eine unbekannte Kodierung und bleibt stumm";
    case WaveProblem::RateOutOfRange:
        return "hat eine Abtastrate von " + std::to_string(read.headerRate) + " Hz, die nicht zwischen "
            + std::to_string(kMinSoundRate / 1000) + " und " + std::to_string(kMaxSoundRate / 1000)
            + " kHz liegt, und bleibt stumm";
    case WaveProblem::Unreadable:
    case WaveProblem::None:
        break;
    }
    return "lässt sich nicht lesen und bleibt stumm";
}

void say(const std::filesystem::path& file, const std::string& what)
{
    std::fprintf(stderr, "Knabbel: Der Ton „%s“ %s.\n", file.string().c_str(), what.c_str());
}

// The sink's own sample format from samples of -1 to 1.
void appendEncoded(QByteArray& into, std::span<const float> samples, QAudioFormat::SampleFormat format)
{
    const auto put = [&into](auto value) { into.append(reinterpret_cast<const char*>(&value), sizeof value); };
    for (const float sample : samples) {
        switch (format) {
        case QAudioFormat::UInt8:
            put(static_cast<std::uint8_t>(std::lround(127.5f + sample * 127.5f)));
            break;
        case QAudioFormat::Int16:
            put(static_cast<std::int16_t>(std::lround(sample * 32767.0f)));
            break;
        case QAudioFormat::Int32:
            put(static_cast<std::int32_t>(std::lround(static_cast<double>(sample) * 2147483647.0)));
            break;
        default:
            put(sample);
            break;
        }
    }
}

// A sink in push mode, open while blips sound and closed when the game waits:
// an open sink wakes the program many times a second even in silence, and one
// that is only suspended between blips cuts them short on a real sound server.
// A sound effect, a stream of its own for every blip, loses blips there.
class SinkSound : public SoundBackend {
public:
    SinkSound()
    {
        feeder_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&feeder_, &QTimer::timeout, [this] { feed(0); });
        closer_.setSingleShot(true);
        QObject::connect(&closer_, &QTimer::timeout, [this] { closeWhenQuiet(); });
    }

    void prepare(const std::filesystem::path& file) override { playable(file); }

    void play(const std::filesystem::path& file) override
    {
        const std::shared_ptr<WaveAtRate> wave = playable(file);
        if (!wave || (!sink_ && !openSink()))
            return;
        const bool intoSilence = mixer_->pendingFrames() == 0;
        mixer_->start(wave);
        const auto whole = static_cast<std::size_t>(format_.framesForDuration(kWholeBlipMs * 1000));
        feed(intoSilence && mixer_->pendingFrames() <= whole ? mixer_->pendingFrames() : 0);
        closer_.start(kCloseAfterMs);
    }

private:
    // Each file is read and decoded once, and played at the sinks' rate; one
    // that cannot be played is remembered as such and named once on
    // standard error, as is one that plays only its beginning.
    std::shared_ptr<WaveAtRate> playable(const std::filesystem::path& file)
    {
        const auto known = waves_.find(file);
        if (known != waves_.end())
            return known->second;
        WaveRead read = readWaveFile(file);
        if (!read.wave)
            say(file, silentBecause(read));
        else if (read.cutShort)
            say(file,
                "ist länger als " + std::to_string(kMaxSoundSeconds) + " s; nur die ersten "
                    + std::to_string(kMaxSoundSeconds) + " s erklingen");
        std::shared_ptr<WaveAtRate> wave;
        if (read.wave && chooseFormat(*read.wave)) {
            wave = WaveAtRate::of(std::make_shared<const Wave>(std::move(*read.wave)), mixer_->rate());
            if (!wave)
                say(file, "lässt sich nicht auf " + std::to_string(mixer_->rate()) + " Hz umrechnen und bleibt stumm");
        }
        return waves_[file] = wave;
    }

    // The sinks play at the first wave's rate and channels where the device
    // takes them, as floating point or else 16-bit; else in the device's own
    // format, which the waves are resampled and the mixer converts to.
    // Looking for the device connects to the sound server, once.
    bool chooseFormat(const Wave& wave)
    {
        if (formatTried_)
            return mixer_ != nullptr;
        formatTried_ = true;
        // No sound server is nothing to tell a player about: Qt's English
        // "pa_context_connect() failed" stays unsaid.
        const QuietWarnings quiet;
        device_ = QMediaDevices::defaultAudioOutput();
        if (device_.isNull())
            return false;
        format_.setSampleRate(wave.sampleRate);
        format_.setChannelCount(wave.channels);
        format_.setSampleFormat(QAudioFormat::Float);
        if (!device_.isFormatSupported(format_))
            format_.setSampleFormat(QAudioFormat::Int16);
        if (!device_.isFormatSupported(format_))
            format_ = device_.preferredFormat();
        if (!format_.isValid())
            return false;
        mixer_ = std::make_unique<BlipMixer>(format_.sampleRate(), format_.channelCount(),
            static_cast<std::size_t>(format_.framesForBytes(format_.bytesForDuration(kBufferMs * 1000))));
        return true;
    }

    bool openSink()
    {
        const QuietWarnings quiet;
        sink_ = std::make_unique<QAudioSink>(device_, format_);
        sink_->setBufferSize(format_.bytesForDuration(kBufferMs * 1000));
        output_ = sink_->start();
        if (!output_ || sink_->error() != QAudio::NoError) {
            closeSink();
            return false;
        }
        return true;
    }

    void closeSink()
    {
        feeder_.stop();
        closer_.stop();
        if (sink_)
            sink_->stop();
        sink_.reset();
        output_ = nullptr;
        unsent_.clear();
    }

    // Closes the sink once everything has been handed over and has had time
    // to play; a blip still being fed keeps it open a while longer.
    void closeWhenQuiet()
    {
        if (feeder_.isActive())
            closer_.start(kCloseAfterMs);
        else
            closeSink();
    }

    // Hands the sink as much as it takes, and at least `frames` frames: what it
    // refused last time first, then newly rendered frames.
    void feed(std::size_t frames)
    {
        // A sink that failed (the server went away) takes nothing any more;
        // the next blip tries a fresh one.
        if (sink_->state() == QAudio::StoppedState) {
            closeSink();
            return;
        }
        const qsizetype frameBytes = format_.bytesPerFrame();
        const auto channels = static_cast<std::size_t>(format_.channelCount());
        while (true) {
            if (unsent_.isEmpty()) {
                const std::size_t room = std::max(static_cast<std::size_t>(sink_->bytesFree() / frameBytes), frames);
                frames = 0;
                if (room == 0 || mixer_->pendingFrames() == 0)
                    break;
                scratch_.resize(room * channels);
                const std::size_t rendered = mixer_->render(scratch_);
                appendEncoded(unsent_, std::span(scratch_).first(rendered * channels), format_.sampleFormat());
            }
            const qint64 written = output_->write(unsent_);
            if (written <= 0)
                break;
            unsent_.remove(0, written);
        }
        const bool more = !unsent_.isEmpty() || mixer_->pendingFrames() > 0;
        if (more && !feeder_.isActive()) {
            feeder_.start(kFeedMs);
        } else if (!more && feeder_.isActive()) {
            feeder_.stop();
            // The last frames are still in the sink's buffer; closing it now would cut them off.
            closer_.start(kCloseAfterMs);
        }
    }

    std::map<std::filesystem::path, std::shared_ptr<WaveAtRate>> waves_;
    bool formatTried_ = false;
    QAudioDevice device_;
    QAudioFormat format_;
    std::unique_ptr<BlipMixer> mixer_;
    std::unique_ptr<QAudioSink> sink_;
    QIODevice* output_ = nullptr;
    std::vector<float> scratch_;
    QByteArray unsent_;
    QTimer feeder_;
    QTimer closer_;
};

} // namespace
} // namespace game

extern "C" Q_DECL_EXPORT void knabbel_create_sound_backend(std::unique_ptr<game::SoundBackend>& into)
{
    into = std::make_unique<game::SinkSound>();
}
