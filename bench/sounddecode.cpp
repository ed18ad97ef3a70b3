// What a sound file costs the game once, when it prepares it: the read and
// decode under the caps, and the resampling a sink at another rate needs,
// each against a raw read of the same file; and the peak memory of the
// process that did it, against the same process before.
//
//   sounddecode            writes the cases into a temporary folder and runs each in a process of its own
//   sounddecode FILE       one case: prints "read decode resample growth" in ms and MB
#include <sndfile.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/resampler.h"
#include "game/wavefile.h"
#include "tests/game/wavekinds.h"

namespace {

using Clock = std::chrono::steady_clock;

// Sinks often insist on it; most files have another rate.
constexpr int kSinkRate = 48000;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double peakMb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

int runCase(const std::filesystem::path& file)
{
    const double before = peakMb();
    Clock::time_point start = Clock::now();
    {
        // The floor: the bytes read as the game reads them, in one piece.
        std::string raw(std::filesystem::file_size(file), '\0');
        std::ifstream(file, std::ios::binary).read(raw.data(), static_cast<std::streamsize>(raw.size()));
        std::printf("%zu bytes ", raw.size());
    }
    const double readMs = msSince(start);
    start = Clock::now();
    game::WaveRead read = game::readWaveFile(file);
    const double decodeMs = msSince(start);
    if (!read.wave) {
        std::printf("not decoded (%d)\n", static_cast<int>(read.problem));
        return 1;
    }
    const double seconds = static_cast<double>(read.wave->frames()) / read.wave->sampleRate;
    const bool cutShort = read.cutShort;
    start = Clock::now();
    const auto converted = game::WaveAtRate::of(std::make_shared<const game::Wave>(std::move(*read.wave)), kSinkRate);
    if (!converted)
        return 1;
    // What the first feed of a sink asks for: its 100 ms buffer.
    converted->upTo(kSinkRate / 10);
    const double firstMs = msSince(start);
    converted->upTo(converted->frames());
    const double wholeMs = msSince(start);
    std::printf("%.1f s decoded%s | raw read %.1f ms | read and decode %.1f ms (%.1f x) | at %d Hz: first 100 ms "
                "%.2f ms, all %.0f ms | peak memory +%.1f MB\n",
        seconds, cutShort ? " (cut)" : "", readMs, decodeMs, decodeMs / readMs, kSinkRate, firstMs, wholeMs,
        peakMb() - before);
    return 0;
}

struct Case {
    const char* what;
    wavekinds::WaveKind kind;
    double seconds;
};

wavekinds::WaveKind kindOf(const char* name) { return wavekinds::kindNamed(name); }

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 2)
        return runCase(argv[1]);

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "knabbel-sounddecode";
    std::filesystem::create_directories(folder);
    const Case cases[] = {
        { "3 s of CD sound", kindOf("16-bit 44100 Hz stereo"), 3 },
        { "30 s of CD sound", kindOf("16-bit 44100 Hz stereo"), 30 },
        { "30 s of 8-bit 8 kHz", kindOf("8-bit 8000 Hz"), 30 },
        { "30 s of GSM 6.10", kindOf("GSM 6.10 8000 Hz"), 30 },
        { "30 s of IMA ADPCM, stereo", kindOf("IMA ADPCM 44100 Hz stereo"), 30 },
        { "95 s of CD sound, 16 MiB", kindOf("16-bit 44100 Hz stereo"), 95 },
        // The most a file under the cap decodes to: 30 s of two channels at the highest rate.
        { "80 s of IMA ADPCM 192 kHz stereo, 16 MiB",
            { "IMA ADPCM 192000 Hz stereo", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 192000, 2, 0 }, 80 },
    };
    int status = 0;
    for (const Case& c : cases) {
        const std::filesystem::path file = folder / "punkte.wav";
        if (!wavekinds::writeTone(file, c.kind, c.seconds * 1000)) {
            std::fprintf(stderr, "sounddecode: cannot write %s\n", c.what);
            return 1;
        }
        std::printf("%-40s ", c.what);
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            execl(argv[0], argv[0], file.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int childStatus = 0;
        waitpid(child, &childStatus, 0);
        status |= childStatus;
        std::filesystem::remove(file);
    }
    std::filesystem::remove(folder);
    return status == 0 ? 0 : 1;
}
