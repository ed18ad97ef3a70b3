/*
 * Runs a nested desktop for tests and turns what its command line tools print into windows, images
 * and protocol lines. The Desktop constructor looks for the tools, then starts Xvfb and weston
 * inside it; a failure is not thrown but left in whyNot_, which a test has to ask first. Input
 * goes in through the X display, while window lists, screenshots and the protocol log come from
 * weston's Wayland socket. The runtime folder, logs and screenshots live in the Desktop's scratch
 * folder, so a Protocol must not outlive its Desktop. Programs react in their own time, so results
 * are polled for with eventually().
 */
#include "tests/wayland/desktop.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

namespace desktop {
namespace {

// Weston's output within the larger X screen: a pointer moved off the output
// and back enters it at the point it is moved to (weston's X backend follows
// the pointer from where it entered).
constexpr QSize kScreen(1280, 1024);
constexpr QSize kOutput(1024, 768);
// Right of 1024 and below 768, so off the output, yet within the 1280 x 1024 screen.
constexpr QPoint kOffTheOutput(1200, 1000);
// The height of weston's panel along the top of the output.
constexpr int kPanel = 32;

// 600 sleeps of 50 ms make 30 seconds, plus the time the condition itself takes; one tool may take
// up to a minute.
constexpr int kAttempts = 600;
constexpr int kPollMs = 50;
constexpr int kToolMs = 60000;

const char* const kTools[] = { "Xvfb", "weston", "weston-debug", "weston-screenshooter", "xdotool", "xprop" };

QString readAll(const QString& file)
{
    QFile in(file);
    // A file that cannot be opened, such as a log not yet created, reads as empty, so callers can
    // simply poll.
    return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
}

} // namespace

bool eventually(const std::function<bool()>& condition)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (condition())
            return true;
        QThread::msleep(kPollMs);
    }
    // One more look, so a change during the last sleep still counts.
    return condition();
}

Desktop::Desktop()
    : socket_(QStringLiteral("wayland-knabbel-test"))
{
    for (const char* tool : kTools)
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
            whyNot_ = QStringLiteral("%1 is not installed (scripts/install-deps test installs it)").arg(tool);
            return;
        }
    start();
}

Desktop::~Desktop()
{
    // Weston goes first, being a client of Xvfb. Ending a process that never started does nothing,
    // so this also serves a Desktop that failed halfway.
    for (QProcess* process : { &weston_, &xvfb_ }) {
        process->terminate();
        if (!process->waitForFinished(kToolMs))
            process->kill();
    }
}

void Desktop::start()
{
    // Xvfb writes the number of the display it took to standard output.
    xvfb_.setStandardErrorFile(QProcess::nullDevice());
    xvfb_.start(QStringLiteral("Xvfb"),
        { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
            QStringLiteral("%1x%2x24").arg(kScreen.width()).arg(kScreen.height()), QStringLiteral("-nolisten"),
            QStringLiteral("tcp"), QStringLiteral("-noreset") });
    QByteArray number;
    // The number may arrive in pieces, and only the newline proves it whole: "1" and then "2\n"
    // must become ":12", not ":1". A server that has ended stops the wait early.
    eventually([&] {
        xvfb_.waitForReadyRead(kPollMs);
        number += xvfb_.readAllStandardOutput();
        return number.endsWith('\n') || xvfb_.state() != QProcess::Running;
    });
    if (!number.endsWith('\n')) {
        whyNot_ = QStringLiteral("Xvfb did not start");
        return;
    }
    display_ = QLatin1Char(':') + QString::fromLatin1(number.trimmed());

    const QString runtime = scratch_.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    // A runtime folder has to be closed to everyone but its owner, mode 0700.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("DISPLAY"), display_);
    weston_.setProcessEnvironment(environment);
    const QString log = scratch_.filePath(QStringLiteral("weston.log"));
    weston_.setProcessChannelMode(QProcess::MergedChannels);
    weston_.setStandardOutputFile(log);
    // --debug offers the screenshooter and the debug streams to any client.
    weston_.start(QStringLiteral("weston"),
        { QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--use-pixman"),
            QStringLiteral("--width=%1").arg(kOutput.width()), QStringLiteral("--height=%1").arg(kOutput.height()),
            QStringLiteral("--socket=") + socket_, QStringLiteral("--no-config"), QStringLiteral("--idle-time=0"),
            QStringLiteral("--debug") });
    weston_.waitForStarted(kToolMs);
    // Ready once its shell has put up the panel, which makes the work area.
    bool ready = false;
    // True only ends the polling here; a weston that has died also returns it, so `ready` and not
    // the result tells success. waitForFinished(0) lets QProcess notice the end without an event
    // loop.
    eventually([&] {
        if (weston_.waitForFinished(0) || weston_.state() != QProcess::Running)
            return true;
        return ready = runTool(QStringLiteral("weston-debug"), { QStringLiteral("scene-graph") }, wayland())
                           .contains(QLatin1String("panel for output"));
    });
    if (!ready)
        whyNot_ = QStringLiteral("weston did not start:\n") + readAll(log);
}

// 1024 x 736: the output's 768 rows less the panel's 32.
QSize Desktop::workArea() const { return { kOutput.width(), kOutput.height() - kPanel }; }

QSize Desktop::output() const { return kOutput; }

QProcessEnvironment Desktop::wayland() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Natively on Wayland, with no X display to fall back to.
    environment.remove(QStringLiteral("DISPLAY"));
    // An inherited WAYLAND_SOCKET would win over WAYLAND_DISPLAY and lead the client elsewhere.
    environment.remove(QStringLiteral("WAYLAND_SOCKET"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), scratch_.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket_);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    return environment;
}

// Starts from wayland() and swaps the display variables, so a program cannot reach weston through
// WAYLAND_DISPLAY.
QProcessEnvironment Desktop::x11() const
{
    QProcessEnvironment environment = wayland();
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("DISPLAY"), display_);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

QString Desktop::runTool(const QString& tool, const QStringList& arguments, const QProcessEnvironment& environment,
    const QString& workingFolder) const
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(tool, arguments);
    // The outcome is not reported: a tool that fails to start or runs out of time yields whatever
    // it printed, often nothing, and callers take that as no result.
    process.waitForFinished(kToolMs);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString Desktop::runX11Tool(const QString& tool, const QStringList& arguments) const
{
    return runTool(tool, arguments, x11());
}

std::vector<Toplevel> Desktop::toplevels(qint64 pid) const
{
    // Captures process id, title and application id. The title is matched greedily, so one that
    // holds a quote and " of " itself stays whole.
    static const QRegularExpression view(QStringLiteral(
        R"(role xdg_toplevel, PID (\d+), surface ID \d+, top-level window '(.*)' of (.*), 0x[0-9a-f]+\):)"));
    static const QRegularExpression position(
        QStringLiteral(R"(position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\))"));
    std::vector<Toplevel> found;
    const QStringList lines = runTool(QStringLiteral("weston-debug"), { QStringLiteral("scene-graph") }, wayland())
                                  .split(QLatin1Char('\n'));
    // A window takes two lines, its description and then its position, so the last line cannot
    // begin one.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QRegularExpressionMatch match = view.match(lines[i]);
        const QRegularExpressionMatch where = position.match(lines[i + 1]);
        if (!match.hasMatch() || !where.hasMatch() || match.captured(1).toLongLong() != pid)
            continue;
        // The second point lies just past the surface: (10, 20) -> (110, 70) is 100 x 50. QRect's
        // constructor from two corners would include that point and make it 101 x 51.
        const QPoint from(where.captured(1).toInt(), where.captured(2).toInt());
        const QPoint to(where.captured(3).toInt(), where.captured(4).toInt());
        found.push_back(
            { pid, match.captured(2), match.captured(3), QRect(from, QSize(to.x() - from.x(), to.y() - from.y())) });
    }
    return found;
}

QImage Desktop::screenshot() const
{
    // The screenshooter names its file by the time of day, in the folder it runs in.
    const QTemporaryDir folder(scratch_.filePath(QStringLiteral("shot-XXXXXX")));
    runTool(QStringLiteral("weston-screenshooter"), {}, wayland(), folder.path());
    const QStringList shots = QDir(folder.path()).entryList({ QStringLiteral("*.png") });
    // Anything but exactly one file gives a null image. RGB32 pixels read as opaque, as qRgb makes
    // its colours, so readTitleBar can compare them for equality.
    return shots.size() == 1 ? QImage(QDir(folder.path()).filePath(shots.front())).convertToFormat(QImage::Format_RGB32)
                             : QImage();
}

void Desktop::pointerTo(QPoint at) const
{
    // Both moves go in one call, first off the output and then to the point. The point is used as
    // an X screen position unchanged, which relies on weston's window lying at the screen's
    // origin.
    runTool(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QString::number(kOffTheOutput.x()), QString::number(kOffTheOutput.y()),
            QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()) },
        x11());
}

void Desktop::click(QPoint at, int times) const
{
    pointerTo(at);
    runTool(QStringLiteral("xdotool"),
        { QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(times), QStringLiteral("1") }, x11());
}

void Desktop::press(QPoint at) const
{
    // The X server keeps the button down after xdotool has ended, so moveBy() can drag until
    // release() lets go.
    pointerTo(at);
    runTool(QStringLiteral("xdotool"), { QStringLiteral("mousedown"), QStringLiteral("1") }, x11());
}

void Desktop::moveBy(QPoint by) const
{
    // Moves straight from where the pointer is, without pointerTo's detour, which would pull a
    // held window off the output. The "--" keeps a negative distance from being read as an option.
    runTool(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove_relative"), QStringLiteral("--"), QString::number(by.x()),
            QString::number(by.y()) },
        x11());
}

void Desktop::release() const
{
    runTool(QStringLiteral("xdotool"), { QStringLiteral("mouseup"), QStringLiteral("1") }, x11());
}

void Desktop::keyDown(const QString& keys) const
{
    // The keys stay down across later calls until keyUp() gets the same ones.
    runTool(QStringLiteral("xdotool"), { QStringLiteral("keydown"), keys }, x11());
}

void Desktop::keyUp(const QString& keys) const
{
    runTool(QStringLiteral("xdotool"), { QStringLiteral("keyup"), keys }, x11());
}

void Desktop::key(const QString& keys) const
{
    // Goes down and up again in one call, to whatever has the keyboard; combinations are joined by
    // "+", as in "super+shift+m".
    runTool(QStringLiteral("xdotool"), { QStringLiteral("key"), keys }, x11());
}

// The object's address in the file name keeps the logs of two living Protocols apart.
Desktop::Protocol::Protocol(const Desktop& desktop)
    : file_(desktop.scratch_.filePath(QStringLiteral("protocol-%1.log").arg(reinterpret_cast<quintptr>(this))))
{
    process_.setProcessEnvironment(desktop.wayland());
    process_.setStandardOutputFile(file_);
    process_.setStandardErrorFile(QProcess::nullDevice());
    process_.start(QStringLiteral("weston-debug"), { QStringLiteral("proto") });
    process_.waitForStarted(kToolMs);
    // The stream is open once weston has written its first line to it.
    eventually([&] { return !lines().isEmpty(); });
}

Desktop::Protocol::~Protocol()
{
    process_.kill();
    process_.waitForFinished(kToolMs);
}

// Reads the whole log anew on each call. The log only grows, so a line count taken earlier marks
// where later lines begin.
QStringList Desktop::Protocol::lines() const { return readAll(file_).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

Program::Program(const QString& path, const QProcessEnvironment& environment, const QString& workingFolder)
{
    process_.setProcessEnvironment(environment);
    if (!workingFolder.isEmpty())
        process_.setWorkingDirectory(workingFolder);
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(scratch_.filePath(QStringLiteral("stderr")));
    process_.start(path, {});
    process_.waitForStarted(kToolMs);
}

Program::~Program()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    // Asks politely first and kills only after a minute; the last wait collects the process before
    // its scratch folder goes.
    process_.terminate();
    if (!process_.waitForFinished(kToolMs))
        process_.kill();
    process_.waitForFinished(kToolMs);
}

bool Program::running()
{
    // The process's end is noticed only when it is asked about.
    process_.waitForFinished(0);
    return process_.state() == QProcess::Running;
}

QString Program::standardError() const { return readAll(scratch_.filePath(QStringLiteral("stderr"))); }

// -1 stands for a crash as well as for a program still running after a minute.
int Program::waitForEnd()
{
    process_.waitForFinished(kToolMs);
    return process_.state() == QProcess::NotRunning && process_.exitStatus() == QProcess::NormalExit
        ? process_.exitCode()
        : -1;
}

// Works by exact colours in three passes: the height of the bar, the buttons, then the caption
// between them. With no caption colour below the border the height stays 0, no column matches and
// the result is empty, which callers can poll on.
TitleBar readTitleBar(const QImage& screenshot, const QRect& window)
{
    const QRgb caption = qRgb(0, 0, 128);
    const QRgb face = qRgb(192, 192, 192);
    const QRgb text = qRgb(255, 255, 255);
    TitleBar bar;
    // The column beside the left border shows the bar's colour from top to bottom.
    const int left = window.left() + 1;
    // Counts from the row below the border: with the window's top at 100 and rows 101 to 118 in
    // the caption colour, the height is 18.
    while (window.top() + 1 + bar.height < window.bottom()
        && screenshot.pixel(left, window.top() + 1 + bar.height) == caption)
        ++bar.height;
    const int top = window.top() + 1;
    const auto columnHas = [&](int x, QRgb colour) {
        for (int y = top; y < top + bar.height; ++y)
            if (screenshot.pixel(x, y) == colour)
                return true;
        return false;
    };
    // A button is its face and the two raised edges around it.
    constexpr int kEdge = 2;
    for (int x = left; x < window.right(); ++x) {
        if (!columnHas(x, face))
            continue;
        // The last button's right edge equals x - 1 + 2 only if the column just before was face
        // too, so neighbouring columns grow one button and a gap begins another. Face columns 200
        // to 213 start as 198 to 202 and end as 198 to 215.
        if (!bar.buttons.empty() && bar.buttons.back().right() >= x - 1 + kEdge)
            bar.buttons.back().setRight(x + kEdge);
        else
            bar.buttons.emplace_back(x - kEdge, top, 1 + 2 * kEdge, bar.height);
    }
    const auto inButton = [&](int x) {
        return std::any_of(bar.buttons.begin(), bar.buttons.end(),
            [&](const QRect& button) { return x >= button.left() && x <= button.right(); });
    };
    for (int x = left; x < window.right(); ++x) {
        // Button columns are left out, as white pixels in a button would pass for caption text.
        if (inButton(x) || !columnHas(x, text))
            continue;
        // Uniting the columns bridges the gaps between letters: text in columns 10 and 14 gives 10
        // to 14.
        bar.caption
            = bar.caption.isNull() ? QRect(x, top, 1, bar.height) : bar.caption.united(QRect(x, top, 1, bar.height));
    }
    return bar;
}

} // namespace desktop
