// One tick of each game timer as the window runs it: the QTimer's timeout
// goes through the window's dispatch (handler, timer mirror, repaint request).
// The board is set up again before each tick with the clock stopped; the
// `paint` variants also count the repaint the request leads to.
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <array>

#include <benchmark/benchmark.h>

#include "common/datafolder.h"
#include "common/qt/qtpictures.h"
#include "game/boardview.h"
#include "game/gamewindow.h"

namespace {

enum class Tick { MoveIdle, MoveFloor, MoveEat, Pursuit, RandomWalk, Clock };
constexpr std::array<Tick, 6> kTicks { Tick::MoveIdle, Tick::MoveFloor, Tick::MoveEat, Tick::Pursuit, Tick::RandomWalk,
    Tick::Clock };

// Cells of the arranged board, all floor: the player one step left of
// `kTarget`, the enemy below and to the right of it.
constexpr int kPlayer = 13;
constexpr int kTarget = 14;
constexpr int kEnemy = 78;

std::filesystem::path programFolder() { return QCoreApplication::applicationDirPath().toStdString(); }

// The window plays a board of floor alone, so the figures move on its maze
// wherever the arrangement puts them; eating turns a dot into floor, which
// leaves the maze as it is.
game::SingleLevel floorLevel()
{
    levelfile::LevelFields fields;
    for (auto& name : fields.names)
        name = "boden.bmp";
    fields.playerStart = kPlayer;
    fields.enemyStart = kEnemy;
    return { "Level1.lvl", fields, datafolder::DataFolder(datafolder::beside(programFolder())), {} };
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

class TickRig {
public:
    TickRig()
        : window_(programFolder(), floorLevel())
    {
        window_.show();
        // The platform reports the window exposed through its event queue;
        // until then nothing is painted.
        for (int i = 0; i < 100 && !(window_.windowHandle() && window_.windowHandle()->isExposed()); ++i)
            QCoreApplication::processEvents();
        view_ = static_cast<game::BoardView*>(window_.centralWidget());
        view_->installEventFilter(&paints_);
        for (const Tick kind : kTicks)
            clocks_[static_cast<std::size_t>(kind)]
                = window_.findChild<QTimer*>(timerOf(kind), Qt::FindDirectChildrenOnly);
        window_.findChild<QAction*>(QStringLiteral("Spielneu"))->trigger();
        const std::filesystem::path data = datafolder::beside(programFolder());
        floor_ = pictures_.load(data / "boden.bmp");
        dot_ = pictures_.load(data / "punkt.bmp");
        paint();
    }

    bool ready() const
    {
        const QTimer* clock = clocks_[static_cast<std::size_t>(Tick::Clock)];
        return std::all_of(clocks_.begin(), clocks_.end(), [](const QTimer* c) { return c != nullptr; })
            && clock->interval() == 1000 && floor_ && dot_ && form().LevelCount == "1";
    }

    void arrange(Tick kind)
    {
        game::Form1& form = window_.form();
        for (int cell : { kPlayer, kTarget, kEnemy, kEnemy - 1, kEnemy + 1, kEnemy - 12, kEnemy + 12, kEnemy - 13 }) {
            form.Feld[cell] = "W";
            form.bild1[cell].Picture = floor_;
        }
        place(form.Typ, form.SpielerPos, kPlayer);
        place(form.Image1, form.GegnerPos, kEnemy);
        form.Richtung = kind == Tick::MoveIdle ? "" : "Rechts";
        if (kind == Tick::MoveEat) {
            form.Feld[kTarget] = "P";
            form.bild1[kTarget].Picture = dot_;
            form.PunkteLEFT = "100";
        }
        form.GEGNAHH.setEnabled(kind != Tick::RandomWalk);
        form.TimerBRUUTZI.setEnabled(kind == Tick::RandomWalk);
        form.ZufallsSchritte = 0;
        if (form.Sekunden > 30000)
            form.Sekunden = 0;
        view_->refresh();
        paint();
    }

    void tick(Tick kind)
    {
        // Emitting the timeout runs exactly what the window's timer runs.
        QMetaObject::invokeMethod(clocks_[static_cast<std::size_t>(kind)], "timeout", Qt::DirectConnection);
    }

    // Delivers the pending repaint and whatever else is posted, as the event
    // loop would, but runs no timer, so no real tick comes in between.
    static void paint() { QCoreApplication::sendPostedEvents(); }

    int paints() const { return paints_.paints; }

    const game::Form1& form() const { return const_cast<game::GameWindow&>(window_).form(); }

private:
    static QString timerOf(Tick kind)
    {
        switch (kind) {
        case Tick::MoveIdle:
        case Tick::MoveFloor:
        case Tick::MoveEat:
            break;
        case Tick::Pursuit:
            return QStringLiteral("GEGNAHH");
        case Tick::RandomWalk:
            return QStringLiteral("TimerBRUUTZI");
        case Tick::Clock:
            return QStringLiteral("TimerZeit");
        }
        return QStringLiteral("TimerMove");
    }

    void place(game::Image& figure, std::int16_t& position, int cell)
    {
        position = static_cast<std::int16_t>(cell);
        figure.Left = board::cellLeft(cell);
        figure.Top = board::cellTop(cell);
    }

    game::GameWindow window_;
    // The window's timer that runs each kind of tick.
    std::array<QTimer*, kTicks.size()> clocks_ {};
    PaintCounter paints_;
    game::BoardView* view_;
    QtPictureLoader pictures_;
    PicturePtr floor_;
    PicturePtr dot_;
};

void TimerTick(benchmark::State& state, Tick kind, bool withPaint)
{
    TickRig rig;
    if (!rig.ready()) {
        state.SkipWithError("the game window did not start Level1.lvl");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        rig.arrange(kind);
        state.ResumeTiming();
        rig.tick(kind);
        if (withPaint)
            TickRig::paint();
    }
    // Each change of what is shown must lead to a paint: the arrangement's
    // (it moves the figures back) and the tick's, the latter painted along
    // with the next arrangement when the tick's own paint is not measured.
    const bool arrangeChanges = kind != Tick::MoveIdle && kind != Tick::Clock;
    const bool tickChanges = kind != Tick::MoveIdle;
    const int perIteration = withPaint ? int(arrangeChanges) + int(tickChanges) : int(arrangeChanges || tickChanges);
    if (rig.paints() < static_cast<int>(state.iterations()) * perIteration - 1)
        state.SkipWithError("the window did not repaint after each change");
}

// What the timer pauses cost the measurement itself.
void PauseOverhead(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        state.ResumeTiming();
    }
}
BENCHMARK(PauseOverhead);

BENCHMARK_CAPTURE(TimerTick, TimerMove_idle, Tick::MoveIdle, false);
BENCHMARK_CAPTURE(TimerTick, TimerMove_floor, Tick::MoveFloor, false);
BENCHMARK_CAPTURE(TimerTick, TimerMove_eat, Tick::MoveEat, false);
BENCHMARK_CAPTURE(TimerTick, GEGNAHH_pursuit, Tick::Pursuit, false);
BENCHMARK_CAPTURE(TimerTick, TimerBRUUTZI_walk, Tick::RandomWalk, false);
BENCHMARK_CAPTURE(TimerTick, TimerZeit_clock, Tick::Clock, false);
BENCHMARK_CAPTURE(TimerTick, TimerMove_floor_paint, Tick::MoveFloor, true);
BENCHMARK_CAPTURE(TimerTick, TimerMove_eat_paint, Tick::MoveEat, true);
BENCHMARK_CAPTURE(TimerTick, GEGNAHH_pursuit_paint, Tick::Pursuit, true);
BENCHMARK_CAPTURE(TimerTick, TimerZeit_clock_paint, Tick::Clock, true);

} // namespace
