// Mouse events go through the window as the platform would send them.
#define QTEST_QPA_MOUSE_HANDLING

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <functional>

#include "game/gamewindow.h"
#include "tests/editor/editorwindowfixture.h"
#include "tests/editor/qtprinters.h"

namespace editorwindowtest {
namespace {

const QColor kRight(0, 64, 224);
const QColor kDown(96, 96, 0);

// Where the game's board view shows a cell.
QPoint gameCellMiddle(int cell)
{
    return { board::toPixels(board::cellLeft(cell)) + 16, board::toPixels(board::cellTop(cell)) + 16 };
}

// The editor on a level of floor with a wall right of cell 14 and the enemy's
// corner walled in (106, 117, 119), whose file puts the starts on 0 and 1;
// beside it in the data folder the next level of the chain.
class ProbeWindowTest : public EditorWindowTest {
protected:
    ProbeWindowTest()
    {
        tile("rechts.ICO", kRight);
        tile("runter.ICO", kDown);
        levelfile::TileNames names;
        names.fill("boden.bmp");
        for (const int wall : { 15, 106, 117, 119 })
            names[wall] = "wand.bmp";
        std::ofstream(data / "level7.lvl", std::ios::binary) << levelfile::levelFileBytes(names, 0, 1);
        names.fill("punkt.bmp");
        std::ofstream(data / "level8.lvl", std::ios::binary) << levelfile::levelFileBytes(names, 13, 100);
    }

    // Loads level7.lvl through the frame, then paints dots on 14 and 26 and
    // places the player on 13 and the enemy on 118, all unsaved.
    void paintTwoDotBoard()
    {
        startShown();
        menuItem("Levelladen")->trigger();
        clickEntry(list("File2"), "level7.lvl");
        QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton);
        clickEntry(list("File1"), "punkt.bmp");
        clickCell(14);
        clickCell(26);
        menuItem("possetzen")->trigger();
        clickCell(13);
        menuItem("Gegnerpos")->trigger();
        clickCell(118);
        ASSERT_EQ(window->form().SpielerPos, 13);
        ASSERT_EQ(window->form().GegnerPos, 118);
    }

    // F5 in the editor, the active window; the probe's window, or null when none opened.
    game::GameWindow* pressF5()
    {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_F5);
        auto* probe = dynamic_cast<game::GameWindow*>(QApplication::activeModalWidget());
        if (probe) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(probe));
        }
        return probe;
    }

    static QColor probeShows(game::GameWindow& probe, int cell)
    {
        return probe.centralWidget()->grab().toImage().pixelColor(gameCellMiddle(cell));
    }
    // A tick of the probe's timer, delivered the way its QTimer delivers one.
    static void fire(game::GameWindow& probe, const char* timer)
    {
        QTimer* clock = probe.findChild<QTimer*>(QLatin1String(timer));
        ASSERT_NE(clock, nullptr) << timer;
        ASSERT_TRUE(QMetaObject::invokeMethod(clock, "timeout"));
    }
    // Whether a probe window is still there once the windows closed meanwhile are gone.
    static bool anyProbeLeft()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* top : QApplication::topLevelWidgets())
            if (dynamic_cast<game::GameWindow*>(top))
                return true;
        return false;
    }

    // The editor's cells and markers, within the frame lines.
    QImage editorBoard() const
    {
        return view()->grab().toImage().copy(QRect(QPoint(px(board::kOriginLeft) + 1, px(board::kOriginTop) + 1),
            QSize(board::kColumns * 32 - 1, board::kRows * 32 - 1)));
    }
};

TEST_F(ProbeWindowTest, F5PlaysThePaintedBoardUntilTheWonBoxEndsIt)
{
    paintTwoDotBoard();
    const QImage boardBefore = editorBoard();
    const std::vector<std::string> filesBefore = namesIn(data);

    QPointer<game::GameWindow> probe = pressF5();
    ASSERT_NE(probe, nullptr);
    // The painted starts and dots, not those of the file.
    EXPECT_NE(probeShows(*probe, 13), kFloor);
    EXPECT_NE(probeShows(*probe, 118), kFloor);
    EXPECT_EQ(probeShows(*probe, 0), kFloor);
    EXPECT_EQ(probeShows(*probe, 1), kFloor);
    EXPECT_EQ(probeShows(*probe, 14), kDot);
    EXPECT_EQ(probeShows(*probe, 26), kDot);
    EXPECT_EQ(probeShows(*probe, 15), kWall);
    EXPECT_EQ(probe->form().Zeit, "0 : 00");
    EXPECT_EQ(probe->form().LevelCount, "7");
    EXPECT_EQ(probe->form().PunkteLEFT, "2");

    QTest::keyClick(probe->centralWidget(), Qt::Key_Right);
    fire(*probe, "TimerMove");
    EXPECT_EQ(probeShows(*probe, 14), kRight);
    EXPECT_EQ(probeShows(*probe, 13), kFloor);
    EXPECT_EQ(probe->form().PunkteLEFT, "1");
    QTest::keyClick(probe->centralWidget(), Qt::Key_Down);
    fire(*probe, "TimerMove");

    EXPECT_EQ(boxes.takeSeen(), QStringList { "Level erfolgreich beendet!" });
    EXPECT_FALSE(anyProbeLeft()) << "level8.lvl is in the data folder, yet the probe is over";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(editorBoard(), boardBefore);
    EXPECT_EQ(namesIn(data), filesBefore);
}

// The probe's enemy hunts by the game's rules: up and to the left of it the
// player, a floor cell to its left and a wall above that one, so it steps
// left, meets the wall and wanders.
TEST_F(ProbeWindowTest, TheEnemyHuntsOnThePaintedBoardByTheGamesRules)
{
    paintTwoDotBoard();
    clickEntry(list("File1"), "wand.bmp");
    clickCell(41);
    menuItem("Gegnerpos")->trigger();
    clickCell(54);

    game::GameWindow* probe = pressF5();
    ASSERT_NE(probe, nullptr);
    ASSERT_NE(probeShows(*probe, 54), kFloor);
    fire(*probe, "GEGNAHH");

    EXPECT_NE(probeShows(*probe, 53), kFloor) << "the enemy stands left of its start";
    EXPECT_EQ(probeShows(*probe, 54), kFloor);
    EXPECT_EQ(probeShows(*probe, 42), kFloor);
    EXPECT_TRUE(probe->findChild<QTimer*>(QStringLiteral("TimerBRUUTZI"))->isActive());
    EXPECT_FALSE(probe->findChild<QTimer*>(QStringLiteral("GEGNAHH"))->isActive());
    probe->close();
}

TEST_F(ProbeWindowTest, ClosingTheProbeOrSpielEndeEndsItAndLeavesTheEditorAsItWas)
{
    paintTwoDotBoard();
    const QImage boardBefore = editorBoard();
    const std::vector<std::string> filesBefore = namesIn(data);
    const std::vector<std::pair<const char*, std::function<void(game::GameWindow&)>>> ways = {
        { "closing the window", [](game::GameWindow& probe) { probe.close(); } },
        { "Spiel, Ende",
            [this](game::GameWindow& probe) {
                boxes.willPress(QStringLiteral("Ja"));
                probe.findChild<QAction*>(QStringLiteral("Beenden"))->trigger();
                // The question says the probe ends, not the editor.
                EXPECT_EQ(boxes.takeSeen(), QStringList { "Probe beenden?" });
            } },
    };
    for (const auto& [way, end] : ways) {
        game::GameWindow* probe = pressF5();
        ASSERT_NE(probe, nullptr) << way;
        // Each probe starts on the board as painted, whatever the last one ate.
        EXPECT_EQ(probe->form().PunkteLEFT, "2") << way;
        QTest::keyClick(probe->centralWidget(), Qt::Key_Right);
        fire(*probe, "TimerMove");
        ASSERT_EQ(probe->form().PunkteLEFT, "1") << way;

        end(*probe);

        EXPECT_FALSE(anyProbeLeft()) << way;
        EXPECT_TRUE(window->isVisible()) << way;
        EXPECT_EQ(editorBoard(), boardBefore) << way;
        EXPECT_EQ(namesIn(data), filesBefore) << way;
    }
}

// The probe is a window of the editor's, so the window manager keeps it over
// the editor, and it opens in the editor's middle, as far as the screen allows.
TEST_F(ProbeWindowTest, TheProbeBelongsToTheEditorAndOpensOverItsMiddle)
{
    paintTwoDotBoard();
    const QRect room = window->screen()->availableGeometry();
    const QPoint topLeft = room.topLeft() + QPoint(100, 60);
    const QPoint bottomRight = room.bottomRight() - QPoint(window->frameGeometry().width(), 0);
    for (const QPoint& editorAt : { topLeft, bottomRight }) {
        window->move(editorAt);
        QPointer<game::GameWindow> probe = pressF5();
        ASSERT_NE(probe, nullptr);

        EXPECT_EQ(probe->windowHandle()->transientParent(), window->windowHandle());
        const QRect frame = probe->frameGeometry();
        EXPECT_TRUE(room.contains(frame)) << frame.x() << ", " << frame.y();
        if (editorAt == topLeft) {
            const QPoint off = frame.center() - window->frameGeometry().center();
            EXPECT_LE(off.manhattanLength(), 2) << off.x() << ", " << off.y();
        }

        probe->close();
        EXPECT_FALSE(anyProbeLeft());
    }
}

TEST_F(ProbeWindowTest, F5OnABoardTheGameCannotPlaySaysWhyAndOpensNothing)
{
    paintTwoDotBoard();
    menuItem("Gegnerpos")->trigger();
    clickCell(13);

    EXPECT_EQ(pressF5(), nullptr);

    EXPECT_EQ(boxes.takeSeen(),
        QStringList { "So lässt sich das Level nicht probespielen:\n\n• Spieler und Gegner starten auf demselben "
                      "Feld: das Level finge immer wieder von vorn an." });
    EXPECT_FALSE(anyProbeLeft());
}

} // namespace
} // namespace editorwindowtest
