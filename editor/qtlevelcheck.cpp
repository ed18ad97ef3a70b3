/*
 * Checks a level on a worker thread while the box's exec keeps events running on the calling
 * thread. The worker touches neither box_ nor answer_: it queues its progress and its answer to
 * inbox_, whose thread updates both. Only the atomic counters are shared directly.
 */
#include "editor/qtlevelcheck.h"

#include <QCoreApplication>

#include "checker/levelcheck.h"

namespace editor {

QtLevelCheck::QtLevelCheck(QWidget* parent, checker::PlayOptions play)
    : parent_(parent)
    , play_(std::move(play))
{
}

std::optional<CheckMarks> QtLevelCheck::check(const std::string& name, std::string_view bytes,
    const datafolder::DataFolder& pictures, const std::vector<std::string>& notes,
    const rules::UnplacedStarts& unplaced)
{
    // Joined first, so the old worker can neither post after the queue is emptied nor change the
    // counters reset below.
    finish();
    // What the last check's games posted and no box took is for no box at all.
    QCoreApplication::removePostedEvents(&inbox_);
    VerdictBox box(parent_);
    box_ = &box;
    answer_.reset();
    played_ = 0;
    progressPosted_ = false;
    checker::PlayOptions options = play_;
    options.progress = [this, told = play_.progress](int done, int all) {
        if (told)
            told(done, all);
        tellProgress(done, all);
    };
    // The worker owns copies, since check may return while games still run and bytes is only a
    // view.
    worker_ = std::jthread(
        [this, options, name, level = std::string(bytes), pictures, notes, unplaced](std::stop_token stop) mutable {
            options.stop = std::move(stop);
            CheckAnswer answer = answerFor(checker::checkLevel(name, level, pictures, options, {}, unplaced), notes);
            QMetaObject::invokeMethod(
                &inbox_, [this, answer = std::move(answer)] { deliver(answer); }, Qt::QueuedConnection);
        });
    box.exec();
    if (!box.answered()) {
        // Only asks the worker to stop; the join is left to finish or the destructor.
        worker_.request_stop();
        return std::nullopt;
    }
    return answer_->marks;
}

void QtLevelCheck::finish()
{
    if (worker_.joinable())
        worker_.join();
}

void QtLevelCheck::tellProgress(int done, int all)
{
    played_ = done;
    all_ = all;
    // One message on its way at a time: the box shows the count as it is when the message arrives.
    if (!progressPosted_.exchange(true))
        QMetaObject::invokeMethod(
            &inbox_,
            [this] {
                // Cleared before the counts are read, so a game ending after this point posts a
                // new message and its count is not lost.
                progressPosted_ = false;
                if (box_)
                    box_->showProgress(played_, all_);
            },
            Qt::QueuedConnection);
}

void QtLevelCheck::deliver(CheckAnswer answer)
{
    if (!box_)
        return;
    box_->showAnswer(answer);
    answer_ = std::move(answer);
}

} // namespace editor
