// The sound module: the game's SoundBackend on one Qt audio sink.
#include <QAudioSink>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QTimer>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "blipmixer.h"
#include "qtsound.h"
#include "wavefile.h"

namespace game {
namespace {

// The sink's buffer: enough to ride out a busy moment of the user-interface
// thread, short enough that a blip mixed into a sounding one is not late.
constexpr int kBufferMs = 50;
// How often the buffer is topped up while a blip sounds; the feeding stops
// when the last one has been handed over.
constexpr int kFeedMs = 10;

const char* whyUnplayable(WaveProblem problem)
{
    switch (problem) {
    case WaveProblem::Unreadable:
        return "lässt sich nicht lesen";
    case WaveProblem::TooLarge:
        return "ist zu groß für einen kurzen Ton";
    case WaveProblem::NotWave:
        return "ist keine Wave-Datei";
    case WaveProblem::Unsupported:
    case WaveProblem::None:
        break;
    }
    return "hat ein Wave-Format, das nicht abgespielt wird";
}

// Qt Multimedia says in English when there is no sound server or device
// ("PulseAudioService: pa_context_connect() failed"). A game without sound
// is nothing to tell a player about, so its plain warnings stay unsaid while
// the sink is looked for and opened.
class QuietWarnings {
public:
    QuietWarnings()
        : category_(*QLoggingCategory::defaultCategory())
        , wasEnabled_(category_.isEnabled(QtWarningMsg))
    {
        category_.setEnabled(QtWarningMsg, false);
    }
    ~QuietWarnings() { category_.setEnabled(QtWarningMsg, wasEnabled_); }
    QuietWarnings(const QuietWarnings&) = delete;
    QuietWarnings& operator=(const QuietWarnings&) = delete;

private:
    QLoggingCategory& category_;
    bool wasEnabled_;
};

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

// One sink for the whole run, opened in push mode: opening a stream for
// every blip, as a sound effect does, loses blips on a real sound server.
class SinkSound : public SoundBackend {
public:
    SinkSound() { feeder_.setTimerType(Qt::PreciseTimer); }

    void prepare(const std::filesystem::path& file) override
    {
        if (const std::shared_ptr<const Wave> wave = waveFor(file))
            openFor(*wave);
    }

    void play(const std::filesystem::path& file) override
    {
        const std::shared_ptr<const Wave> wave = waveFor(file);
        if (!wave || !openFor(*wave))
            return;
        mixer_->start(wave);
        feed();
    }

private:
    // Each file is read and decoded once; one that cannot be played is
    // remembered as such and named once on standard error.
    std::shared_ptr<const Wave> waveFor(const std::filesystem::path& file)
    {
        const auto known = waves_.find(file);
        if (known != waves_.end())
            return known->second;
        WaveRead read = readWaveFile(file);
        std::shared_ptr<const Wave> wave;
        if (read.wave)
            wave = std::make_shared<const Wave>(std::move(*read.wave));
        else
            std::fprintf(stderr, "Knabbel: Der Ton „%s“ %s und bleibt stumm.\n", file.string().c_str(),
                whyUnplayable(read.problem));
        return waves_[file] = wave;
    }

    // The sink plays at the first wave's rate and channels where the device
    // takes them, as floating point or else 16-bit; else in the device's own
    // format, which the mixer converts to. Later waves are converted likewise.
    bool openFor(const Wave& wave)
    {
        if (openTried_)
            return mixer_ != nullptr;
        openTried_ = true;
        const QuietWarnings quiet;
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return false;
        QAudioFormat format;
        format.setSampleRate(wave.sampleRate);
        format.setChannelCount(wave.channels);
        format.setSampleFormat(QAudioFormat::Float);
        if (!device.isFormatSupported(format))
            format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format))
            format = device.preferredFormat();
        if (!format.isValid())
            return false;
        sink_ = std::make_unique<QAudioSink>(device, format);
        const auto bufferBytes = format.bytesForDuration(kBufferMs * 1000);
        sink_->setBufferSize(bufferBytes);
        output_ = sink_->start();
        if (!output_ || sink_->error() != QAudio::NoError) {
            sink_.reset();
            return false;
        }
        mixer_ = std::make_unique<BlipMixer>(
            format.sampleRate(), format.channelCount(), static_cast<std::size_t>(format.framesForBytes(bufferBytes)));
        QObject::connect(&feeder_, &QTimer::timeout, [this] { feed(); });
        return true;
    }

    // Hands the sink as much as it takes: what it refused last time first,
    // then newly rendered frames.
    void feed()
    {
        // A sink that failed (the server went away) takes nothing any more.
        if (sink_->state() == QAudio::StoppedState) {
            feeder_.stop();
            return;
        }
        const QAudioFormat format = sink_->format();
        const qsizetype frameBytes = format.bytesPerFrame();
        while (true) {
            if (unsent_.isEmpty()) {
                const qsizetype room = sink_->bytesFree() / frameBytes;
                if (room == 0 || mixer_->pendingFrames() == 0)
                    break;
                scratch_.resize(static_cast<std::size_t>(room) * static_cast<std::size_t>(format.channelCount()));
                const std::size_t frames = mixer_->render(scratch_);
                appendEncoded(unsent_,
                    std::span(scratch_).first(frames * static_cast<std::size_t>(format.channelCount())),
                    format.sampleFormat());
            }
            const qint64 written = output_->write(unsent_);
            if (written <= 0)
                break;
            unsent_.remove(0, written);
        }
        const bool more = !unsent_.isEmpty() || mixer_->pendingFrames() > 0;
        if (more && !feeder_.isActive())
            feeder_.start(kFeedMs);
        else if (!more)
            feeder_.stop();
    }

    std::map<std::filesystem::path, std::shared_ptr<const Wave>> waves_;
    bool openTried_ = false;
    std::unique_ptr<QAudioSink> sink_;
    QIODevice* output_ = nullptr;
    std::unique_ptr<BlipMixer> mixer_;
    std::vector<float> scratch_;
    QByteArray unsent_;
    QTimer feeder_;
};

} // namespace
} // namespace game

extern "C" Q_DECL_EXPORT void knabbel_create_sound_backend(std::unique_ptr<game::SoundBackend>& into)
{
    into = std::make_unique<game::SinkSound>();
}
