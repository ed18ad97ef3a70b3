#pragma once

#include <QObject>
#include <QPointer>

#include <atomic>
#include <optional>
#include <thread>

#include "checker/playtest.h"
#include "editor/checkanswer.h"
#include "editor/seams.h"
#include "editor/verdictbox.h"

namespace editor {

// The check on the checker's own code, its games on threads of their own
// while its box keeps the window alive: the threads only post to the user-
// interface thread, and what they post goes nowhere once its box is gone.
class QtLevelCheck : public LevelCheck {
public:
    // The box opens over `parent`; the games are played as `play` says (the
    // checker's own defaults unless a test says otherwise), and its progress,
    // if any, is told of each game first, on the playing thread.
    explicit QtLevelCheck(QWidget* parent, checker::PlayOptions play = {});
    QtLevelCheck(const QtLevelCheck&) = delete;
    QtLevelCheck& operator=(const QtLevelCheck&) = delete;

    std::optional<CheckMarks> check(const std::string& name, std::string_view bytes,
        const datafolder::DataFolder& pictures, const std::vector<std::string>& notes,
        const rules::UnplacedStarts& unplaced = {}) override;

    // Games of the last check played so far, both bots' together.
    int gamesPlayed() const { return played_; }
    // Waits for the games of the last check to end. A box closed early has
    // stopped them: only the games under way are played out.
    void finish();

private:
    // On a playing thread, one call at a time.
    void tellProgress(int done, int all);
    void deliver(CheckAnswer answer);

    QWidget* parent_;
    checker::PlayOptions play_;
    // Where the threads' messages arrive, on the user-interface thread.
    QObject inbox_;
    QPointer<VerdictBox> box_;
    std::optional<CheckAnswer> answer_;
    std::atomic<int> played_ = 0;
    std::atomic<int> all_ = 0;
    std::atomic<bool> progressPosted_ = false;
    // Last, so it is stopped and joined before anything it posts to goes.
    std::jthread worker_;
};

} // namespace editor
