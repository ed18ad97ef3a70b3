/*
 * Runs numbered games on worker threads that share one counter: each worker claims the next
 * number, plays that game and claims again until the numbers run out or a stop is requested. The
 * workers are joined before the function returns, so the locals they use by reference outlive
 * them.
 */
#include "checker/gamepool.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace checker {

// Qt counts the cores the process may run on, not those the machine has.
unsigned usableCores() { return static_cast<unsigned>(std::max(1, QThread::idealThreadCount())); }

int playAll(int games, unsigned threads, const std::function<void(int game)>& play, const Progress& progress,
    std::stop_token stop)
{
    std::atomic<int> begun = 0;
    std::mutex telling;
    int done = 0;
    const auto work = [&] {
        for (;;) {
            // Tested before a number is claimed, so a claimed game is still played and the numbers
            // played leave no gap.
            if (stop.stop_requested())
                return;
            const int game = begun.fetch_add(1);
            if (game >= games)
                return;
            play(game);
            if (progress) {
                const std::lock_guard lock(telling);
                progress(++done, games);
            }
        }
    };
    const unsigned count = std::min<unsigned>(threads ? threads : usableCores(), static_cast<unsigned>(games));
    if (count <= 1) {
        work();
    } else {
        std::vector<std::jthread> workers;
        workers.reserve(count);
        for (unsigned i = 0; i < count; ++i)
            workers.emplace_back(work);
    }
    // A worker that finds no game left has still raised the counter: 10 games on 4 threads can
    // leave it at 14, hence the cap.
    return std::min(begun.load(), games);
}

} // namespace checker
