#include "common/qt/waylandwindows.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

#include "common/qt/windowframe.h"

namespace wayland {
namespace {

QWidget* widgetOf(const QWindow& window)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto found = std::find_if(
        windows.begin(), windows.end(), [&](const QWidget* widget) { return widget->windowHandle() == &window; });
    return found != windows.end() ? *found : nullptr;
}

// Keeps a window that cannot grow to any size (the fixed windows, the boxes,
// which grow in one direction at most) at its size and in its normal state.
// Qt takes a maximized state on at a size the window can take, and a
// compositor that configured the window maximized may end the program with a
// protocol error as soon as that size is shown (weston does). So nothing of
// such a window is shown until the state is gone. A full-screen window may be
// smaller than the screen, and a compositor need not answer a request to leave
// a state it has not seen shown (weston does not), so the way back to normal
// leads through full screen: shown once there, the window asks to be normal,
// and shows the normal state as soon as it comes, as the compositor keeps the
// last state shown.
class FixedWindows : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::WindowStateChange:
            // Spontaneous: a state the compositor gave, not one the program asked for.
            if (auto* window = qobject_cast<QWindow*>(watched); window && event->spontaneous() && isBounded(*window))
                answer(*window);
            return false;
        case QEvent::Expose:
        case QEvent::Resize:
            // The widget paints when its window is exposed or resized, and the
            // window shows what it painted. A widget's own resize goes through.
            return !changing_.empty() && qobject_cast<QWindow*>(watched) && isHidden(watched);
        case QEvent::UpdateRequest:
            return !changing_.empty() && isHidden(watched);
        default:
            return false;
        }
    }

private:
    enum class Phase {
        // Maximized: shows nothing.
        Hidden,
        // Has asked to be normal.
        Returning,
    };
    struct Changing {
        QPointer<QWindow> window;
        Phase phase;
    };

    static bool isBounded(const QWindow& window)
    {
        const QSize most = window.maximumSize();
        return most.width() < QWIDGETSIZE_MAX || most.height() < QWIDGETSIZE_MAX;
    }

    void answer(QWindow& window)
    {
        const Qt::WindowStates states = window.windowStates();
        const bool wasChanging = forget(window);
        if (states & Qt::WindowMaximized) {
            changing_.push_back({ &window, Phase::Hidden });
            window.setWindowStates(Qt::WindowFullScreen);
        } else if (states & Qt::WindowFullScreen) {
            showNow(window);
            changing_.push_back({ &window, Phase::Returning });
            window.setWindowStates(Qt::WindowNoState);
        } else if (wasChanging) {
            showNow(window);
        }
    }

    bool isHidden(const QObject* watched) const
    {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        const QObject* window = widget && widget->isWindow() ? widget->windowHandle() : watched;
        return std::any_of(changing_.begin(), changing_.end(),
            [&](const Changing& entry) { return entry.phase == Phase::Hidden && entry.window == window; });
    }

    // Whether the window was on its way back to normal.
    bool forget(const QWindow& window)
    {
        const auto before = changing_.size();
        std::erase_if(
            changing_, [&](const Changing& entry) { return entry.window.isNull() || entry.window == &window; });
        return changing_.size() != before;
    }

    // Paints the window at once: the compositor takes a state on when the
    // window shows it, and Qt shows nothing new unless something was painted.
    static void showNow(const QWindow& window)
    {
        QWidget* widget = widgetOf(window);
        if (!widget)
            return;
        widget->update();
        QEvent paintNow(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(widget, &paintNow);
    }

    std::vector<Changing> changing_;
};

bool wantsOwnFrame(const QWidget& window)
{
    if (!window.isWindow() || (window.windowType() != Qt::Window && window.windowType() != Qt::Dialog))
        return false;
    const Qt::WindowFlags flags = window.windowFlags();
    // Framed already, by a WindowFrame or by nothing at all.
    if (flags & Qt::FramelessWindowHint)
        return false;
    return !(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

// Frames each window that wants it when it is first shown: made, not yet on
// the screen, its layout done.
class OwnFrames : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* window = qobject_cast<QWidget*>(watched); window && wantsOwnFrame(*window))
                WindowFrame::frame(*window);
        return false;
    }
};

} // namespace

QObject* adaptWindows(QApplication& app, Frames frames)
{
    // A filter that is destroyed leaves the application's filters by itself.
    auto* adapter = new QObject(&app);
    app.installEventFilter(new FixedWindows(adapter));
    if (frames == Frames::Own)
        app.installEventFilter(new OwnFrames(adapter));
    return adapter;
}

} // namespace wayland
