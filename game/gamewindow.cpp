#include "game/gamewindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QTimer>

#include "common/datafolder.h"
#include "common/qt/menukeys.h"
#include "common/qt/menunames.h"
#include "game/boardview.h"
#include "game/timerwiring.h"

namespace game {

GameWindow::GameWindow(const datafolder::Places& places, std::optional<SingleLevel> single)
    : QMainWindow(nullptr,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , dialogs_(this, QString::fromUtf8(kTitle.data(), static_cast<int>(kTitle.size())))
    , sound_(places.program)
    , playsAlone_(single.has_value())
{
    form_
        = std::make_unique<Form1>(Platform { pictures_, dialogs_, sound_, random_, [this] { endProgram(); }, &report_ },
            places, std::move(single));
    setWindowTitle(QString::fromUtf8(kTitle.data(), static_cast<int>(kTitle.size())));

    QMenu* spiel = menuBar()->addMenu(QStringLiteral("&Spiel"));
    spiel->setObjectName(QStringLiteral("Spiel"));
    QAction* neu = spiel->addAction(QStringLiteral("&Neu"));
    neu->setObjectName(QStringLiteral("Spielneu"));
    QAction* ende = spiel->addAction(QStringLiteral("&Ende"));
    ende->setObjectName(QStringLiteral("Beenden"));
    QAction* info = menuBar()->addAction(QStringLiteral("&Info"));
    info->setObjectName(QStringLiteral("Info"));
    openFirstMenuWithF10(*this);
    nameMenusForScreenReaders(*this);
    connect(neu, &QAction::triggered, this, [this] { dispatch([this] { form_->Spielneu_Click(); }); });
    connect(ende, &QAction::triggered, this, [this] { dispatch([this] { form_->Beenden_Click(); }); });
    connect(info, &QAction::triggered, this, [this] { dispatch([this] { form_->Info_Click(); }); });

    view_ = new BoardView(*form_, this);
    setCentralWidget(view_);
    // So a box shows the board as the rules left it, the last dot eaten included.
    dialogs_.setBeforeBox([this] { sync(); });

    for (const TimerWiring& wiring : kTimers) {
        auto* clock = new QTimer(this);
        clock->setObjectName(QString::fromLatin1(wiring.name.data(), static_cast<int>(wiring.name.size())));
        // While a box waits for its answer no tick is handled: the player reads
        // it with play standing still, and the clocks keep their beat for after.
        connect(clock, &QTimer::timeout, this, [this, handler = wiring.handler] {
            if (!dialogs_.boxOpen())
                dispatch([this, handler] { ((*form_).*handler)(); });
        });
        timers_.push_back({ wiring.timer, clock });
    }

    // Key preview: the arrows reach the rules whatever has the focus.
    qApp->installEventFilter(this);

    dispatch([this] { form_->Form_Load(); });
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Runs before form_ is destroyed, so no key press reaches the rules during teardown. The
// application object must still exist.
GameWindow::~GameWindow() { qApp->removeEventFilter(this); }

std::int16_t GameWindow::keyCodeOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    default:
        return 0;
    }
}

bool GameWindow::eventFilter(QObject* watched, QEvent* event)
{
    // While a menu is open the arrows belong to it.
    if (event->type() != QEvent::KeyPress || QApplication::activePopupWidget())
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // The filter sees events from all over the application: a box is a window of its own and keeps
    // its arrows, and objects that are not widgets are passed over.
    if (!widget || widget->window() != this)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const std::int16_t code = keyCodeOf(key->key());
    if (code == 0)
        return false;
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    // Shift with Ctrl gives 1 | 2 = 3.
    const std::int16_t shift = static_cast<std::int16_t>((modifiers & Qt::ShiftModifier ? 1 : 0)
        | (modifiers & Qt::ControlModifier ? 2 : 0) | (modifiers & Qt::AltModifier ? 4 : 0));
    dispatch([this, code, shift] { form_->Form_KeyDown(code, shift); });
    return true;
}

void GameWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (soundPrepared_)
        return;
    soundPrepared_ = true;
    // The sound is made ready once the window is on screen and painted, not
    // before: loading it takes longer than showing the window does, and the
    // first dot is eaten a menu choice and a step later at the earliest.
    constexpr int kAfterShownMs = 250;
    QTimer::singleShot(kAfterShownMs, this, [this] { sound_.prepare(form_->soundFile("punkte.wav")); });
}

template<typename Handler> void GameWindow::dispatch(Handler&& handler)
{
    handler();
    sync();
}

void GameWindow::sync()
{
    for (TimerLink& link : timers_) {
        // Starting a QTimer again restarts its interval, so a running clock is left alone:
        // otherwise the 300 ms ticks would keep pushing back the 1000 ms clock and it would not
        // fire. A changed count, say 2 starts against 1 shown, means the rules switched the timer
        // off and on, and then a fresh interval is due.
        const Timer& timer = (*form_).*link.timer;
        if (!timer.Enabled()) {
            link.clock->stop();
        } else if (!link.clock->isActive() || timer.starts() != link.shownStarts) {
            link.clock->start(timer.Interval());
            link.shownStarts = timer.starts();
        }
    }
    view_->refresh();
}

void GameWindow::endProgram()
{
    for (TimerLink& link : timers_)
        link.clock->stop();
    // quit only asks the event loop to end, so the handler that led here still returns through
    // dispatch.
    if (playsAlone_)
        close();
    else
        QCoreApplication::quit();
}

} // namespace game
