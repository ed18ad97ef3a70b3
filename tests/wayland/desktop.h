#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

namespace desktop {

// A window as the compositor's scene graph lists it.
struct Toplevel {
    qint64 pid = 0;
    QString title;
    QString appId;
    // In the output's pixels: the whole surface, frame included.
    QRect geometry;
};

// Polls until the condition holds, a few hundred times at most: a bound for a
// test that would otherwise hang, not a measure of time.
bool eventually(const std::function<bool()>& condition);

// A Wayland desktop of the test's own: weston on a virtual X display (Xvfb),
// whose pointer and keyboard xdotool drives, so a test clicks and presses keys
// as a user does, and weston's own shortcuts work. It has its own runtime
// folder, socket and display; nothing of a session around it is used.
class Desktop {
public:
    Desktop();
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Why the desktop could not start; empty when it runs.
    const QString& whyNot() const { return whyNot_; }

    // Where a maximized window goes (the output less weston's panel), and the
    // output, where a full-screen window goes.
    QSize workArea() const;
    QSize output() const;

    // A program run natively on the compositor, or on the X display beneath
    // it; its standard error is kept.
    QProcessEnvironment wayland() const;
    QProcessEnvironment x11() const;

    std::vector<Toplevel> toplevels(qint64 pid) const;
    QImage screenshot() const;

    // Input at a point of the output, as a user gives it.
    void click(QPoint at, int times = 1) const;
    void press(QPoint at) const;
    void moveBy(QPoint by) const;
    void release() const;
    void key(const QString& keys) const;
    void keyDown(const QString& keys) const;
    void keyUp(const QString& keys) const;
    // The X display's own tools, for windows of the x11() environment.
    QString runX11Tool(const QString& tool, const QStringList& arguments) const;

    // The protocol as the compositor logs it from now on: requests ("rq") and
    // events ("ev") of every client.
    class Protocol {
    public:
        explicit Protocol(const Desktop& desktop);
        ~Protocol();
        QStringList lines() const;

    private:
        QProcess process_;
        QString file_;
    };

private:
    void start();
    QString runTool(const QString& tool, const QStringList& arguments, const QProcessEnvironment& environment,
        const QString& workingFolder = {}) const;
    void pointerTo(QPoint at) const;

    QTemporaryDir scratch_;
    QProcess xvfb_;
    QProcess weston_;
    QString display_;
    QString socket_;
    QString whyNot_;
};

// A program of the project, started on a desktop and ended with the test.
class Program {
public:
    Program(const QString& path, const QProcessEnvironment& environment, const QString& workingFolder = {});
    ~Program();

    qint64 pid() const { return process_.processId(); }
    bool running();
    QString standardError() const;
    // Waits for the program to end by itself; its exit code, or -1.
    int waitForEnd();

private:
    QProcess process_;
    QTemporaryDir scratch_;
};

// What a title bar drawn by the program shows, read off a screenshot of an
// active window: the rows of the active caption colour below the top border,
// the buttons in them, the caption's written columns.
struct TitleBar {
    int height = 0;
    std::vector<QRect> buttons;
    // From the first to the last column of caption text; null when none.
    QRect caption;
};
TitleBar readTitleBar(const QImage& screenshot, const QRect& window);

} // namespace desktop
