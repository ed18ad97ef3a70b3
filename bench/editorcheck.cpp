// editorcheckbench [RUNS] [LEVEL...]: Prüfen → Level prüfen in the real editor
// window, offscreen, on shipped levels (Level1.lvl, level5.lvl, level9.lvl and
// level10.lvl unless given), RUNS times each (5). A run loads the level
// through the window (name box, Laden, Ok), presses F9 and waits for the
// verdict in the box, then presses OK. It measures
//   - the verdict time: from the key press until the box shows the answer;
//   - the longest frame meanwhile: the longest gap between two ticks of a 1 ms
//     timer on the user-interface thread, the first gap counted from the key press;
// beside two floors taken in the same run: the same check on the checker's
// own code without any window (checkLevel on as many threads), and the longest
// gap of the same timer over as long a time with the window idle.
// Goal: the verdict within 0.5 s on two cores (taskset -c 0,1) for the
// default 200 games a bot, and no frame longer than 20 ms.
#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "checker/levelbytes.h"
#include "checker/levelcheck.h"
#include "common/datafolder.h"
#include "common/qt/quietwarnings.h"
#include "editor/editorwindow.h"
#include "editor/verdictbox.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Ticks every millisecond on the user-interface thread, in whatever event
// loop runs (the box's own included), and keeps the longest gap between two.
class FrameWatch {
public:
    explicit FrameWatch(std::function<void()> onTick = {})
        : onTick_(std::move(onTick))
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const Clock::time_point now = Clock::now();
            longest_ = std::max(longest_, millisecondsBetween(last_, now));
            last_ = now;
            if (onTick_)
                onTick_();
        });
    }
    void start()
    {
        longest_ = 0;
        last_ = Clock::now();
        timer_.start();
    }
    void stop() { timer_.stop(); }
    double longest() const { return longest_; }

private:
    std::function<void()> onTick_;
    QTimer timer_;
    Clock::time_point last_;
    double longest_ = 0;
};

struct Run {
    double verdict = 0;
    double longestFrame = 0;
    double headless = 0;
    double idleFrame = 0;
};

Run checkInTheWindow(const std::filesystem::path& program, const std::string& level)
{
    editor::EditorWindow window(program);
    window.show();
    auto* name = window.findChild<QLineEdit*>(QStringLiteral("Levelname"));
    name->selectAll();
    QTest::keyClicks(name, QString::fromStdString(level));
    window.findChild<QAction*>(QStringLiteral("Levelladen"))->trigger();
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);

    Run run;
    Clock::time_point pressed;
    FrameWatch watch([&] {
        auto* box = dynamic_cast<editor::VerdictBox*>(QApplication::activeModalWidget());
        if (!box || !box->answered() || run.verdict > 0)
            return;
        run.verdict = millisecondsBetween(pressed, Clock::now());
        run.longestFrame = watch.longest();
        box->accept();
    });
    // F9 reaches the window's shortcut only while the window is active.
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        std::fprintf(stderr, "editorcheckbench: the editor window does not become active\n");
        std::exit(1);
    }
    watch.start();
    pressed = Clock::now();
    QTest::keyClick(&window, Qt::Key_F9);
    watch.stop();

    // The same span with nothing to do: what the timer itself gives.
    // (QTest::qWait would sleep 10 ms between its rounds of events.)
    FrameWatch idle;
    QEventLoop wait;
    QTimer::singleShot(static_cast<int>(run.verdict) + 1, Qt::PreciseTimer, &wait, &QEventLoop::quit);
    idle.start();
    wait.exec();
    idle.stop();
    run.idleFrame = idle.longest();
    return run;
}

double checkWithoutWindow(const std::filesystem::path& data, const std::string& level)
{
    const checker::LevelBytes bytes = checker::readLevelBytes(data / level);
    const Clock::time_point start = Clock::now();
    const checker::LevelReport report = checker::checkLevel(level, bytes.bytes, datafolder::DataFolder(data), {});
    const double took = millisecondsBetween(start, Clock::now());
    if (!report.play)
        std::fprintf(stderr, "editorcheckbench: %s was not played\n", level.c_str());
    return took;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template<typename Field> std::vector<double> column(const std::vector<Run>& runs, Field field)
{
    std::vector<double> values;
    for (const Run& run : runs)
        values.push_back(run.*field);
    return values;
}

// "123.4 (100.2–130.0)": the median and the range of the runs.
std::string spread(const std::vector<double>& values)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.1f (%.1f–%.1f)", median(values),
        *std::min_element(values.begin(), values.end()), *std::max_element(values.begin(), values.end()));
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The offscreen platform says it cannot size a window, which nothing here needs.
    const QuietWarnings quiet;
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<std::string> levels;
    for (int i = 2; i < argc; ++i)
        levels.emplace_back(argv[i]);
    if (levels.empty())
        levels = { "Level1.lvl", "level5.lvl", "level9.lvl", "level10.lvl" };

    const std::filesystem::path program = QCoreApplication::applicationDirPath().toStdString();
    const std::filesystem::path data = datafolder::beside(program);
    std::printf("Level prüfen (F9) in the editor window, 200 games a bot, on %d usable cores; %d runs a level.\n"
                "Times in ms: median (range of the runs).\n\n",
        QThread::idealThreadCount(), runs);
    std::printf("| level | verdict | checkLevel alone | longest frame | longest idle frame |\n");
    std::printf("|---|---|---|---|---|\n");
    double worstVerdict = 0;
    double worstFrame = 0;
    for (const std::string& level : levels) {
        std::vector<Run> measured;
        for (int r = 0; r < runs; ++r) {
            Run run = checkInTheWindow(program, level);
            run.headless = checkWithoutWindow(data, level);
            measured.push_back(run);
            worstVerdict = std::max(worstVerdict, run.verdict);
            worstFrame = std::max(worstFrame, run.longestFrame);
        }
        std::printf("| `%s` | %s | %s | %s | %s |\n", level.c_str(), spread(column(measured, &Run::verdict)).c_str(),
            spread(column(measured, &Run::headless)).c_str(), spread(column(measured, &Run::longestFrame)).c_str(),
            spread(column(measured, &Run::idleFrame)).c_str());
    }
    std::printf("\nslowest verdict %.1f ms (goal 500: %s), longest frame %.1f ms (goal 20: %s)\n", worstVerdict,
        worstVerdict <= 500 ? "met" : "missed", worstFrame, worstFrame <= 20 ? "met" : "missed");
    return 0;
}
