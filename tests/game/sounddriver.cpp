// Plays one wave file through the game's sound module as the game does: made
// ready once, then started again and again at a steady rhythm. Prints the
// steady-clock time of each start, so a recording of the output can be laid
// against them, and ends after the last once its standard input is closed.
//
//   sound_driver PROGRAM_FOLDER WAVE_FILE PLAYS INTERVAL_MS [FIRST_FILE [BUSY_MS]]
//
// FIRST_FILE, made ready before WAVE_FILE, is the one the sink's format
// follows: a WAVE_FILE at another rate then reaches the sink resampled; an
// empty one is none. BUSY_MS holds the thread that long soon after each
// play, as a repaint or a box holds the game's window thread.
#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "game/qtsound.h"

namespace {

long long nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The game prepares the sound a quarter second after its window shows, and
// the first dot comes later still.
constexpr int kFirstPlayAfterMs = 500;
// The thread is held after the first top-up of the sink would have come.
constexpr int kBusyAfterPlayMs = 10;

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 5 || argc > 7) {
        std::fputs("usage: sound_driver PROGRAM_FOLDER WAVE_FILE PLAYS INTERVAL_MS [FIRST_FILE [BUSY_MS]]\n", stderr);
        return 2;
    }
    const std::filesystem::path file = argv[2];
    const int plays = std::stoi(argv[3]);
    const int intervalMs = std::stoi(argv[4]);
    const int busyMs = argc == 7 ? std::stoi(argv[6]) : 0;

    auto sound = std::make_unique<game::QtSound>(argv[1]);
    if (argc >= 6 && *argv[5] != '\0')
        sound->prepare(argv[5]);
    sound->prepare(file);

    int played = 0;
    bool told = false;
    const auto quitWhenDone = [&] {
        if (played == plays && told)
            app.quit();
    };
    std::thread([&app, &told, &quitWhenDone] {
        for (std::string line; std::getline(std::cin, line);) { }
        QMetaObject::invokeMethod(&app, [&] {
            told = true;
            quitWhenDone();
        });
    }).detach();

    QTimer rhythm;
    rhythm.setTimerType(Qt::PreciseTimer);
    rhythm.setInterval(intervalMs);
    const auto tick = [&] {
        if (played == plays) {
            rhythm.stop();
            quitWhenDone();
            return;
        }
        const long long at = nowNs();
        sound->play(file);
        std::printf("play %lld\n", at);
        std::fflush(stdout);
        ++played;
        if (busyMs > 0)
            QTimer::singleShot(
                kBusyAfterPlayMs, [busyMs] { std::this_thread::sleep_for(std::chrono::milliseconds(busyMs)); });
    };
    QObject::connect(&rhythm, &QTimer::timeout, tick);
    QTimer::singleShot(kFirstPlayAfterMs, [&] {
        rhythm.start();
        tick();
    });
    const int status = app.exec();
    // The module and its sink close as they do when the game ends. Qt
    // Multimedia's own exit handler then races with its PulseAudio thread
    // (about one exit in fifty aborts, with any use of Qt's audio); that is not
    // what is listened for here, so the driver ends without running it.
    sound.reset();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}
