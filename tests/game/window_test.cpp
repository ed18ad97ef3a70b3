#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>
#include <tuple>

#include "common/qt/qtpictures.h"
#include "game/gamewindow.h"
#include "tests/game/gamefixture.h"

namespace gametest {
namespace {

// One solid colour a file, so every pixel tells which picture put it there.
const QColor kWand(160, 32, 32);
const QColor kPunkt(240, 220, 0);
const QColor kBoden(32, 128, 32);
const QColor kStein(200, 0, 200);
const QColor kLinks(0, 200, 200);
const QColor kRechts(0, 64, 224);
const QColor kHoch(255, 128, 0);
const QColor kRunter(96, 96, 0);
const QColor kFrame(128, 128, 128);

constexpr int kCellPx = 32;

QPoint cellCorner(int index)
{
    return { board::toPixels(board::cellLeft(index)), board::toPixels(board::cellTop(index)) };
}

QImage solid(const QColor& colour, int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The number of pixels in the square that are not this colour.
int otherThan(const QImage& image, QRect square, const QColor& colour)
{
    int count = 0;
    for (int y = square.top(); y <= square.bottom(); ++y)
        for (int x = square.left(); x <= square.right(); ++x)
            if (image.pixelColor(x, y) != colour)
                ++count;
    return count;
}

int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                ++count;
    return count;
}

// The real window on the offscreen platform over a data folder of solid
// pictures. Its QTimers are fired by hand, never by the clock, so nothing
// here waits for time to pass.
class GameWindowTest : public testing::Test {
protected:
    GameWindowTest()
    {
        std::filesystem::create_directory(data);
        for (const auto& [name, colour] : { std::pair { "wand.bmp", kWand }, { "punkt.bmp", kPunkt },
                 { "boden.bmp", kBoden }, { "stein.bmp", kStein }, { "links.ICO", kLinks }, { "rechts.ICO", kRechts },
                 { "hoch.ICO", kHoch }, { "runter.ICO", kRunter } })
            writePicture(name, colour, kCellPx);
    }

    void writePicture(const char* name, const QColor& colour, int size) const
    {
        ASSERT_TRUE(solid(colour, size).save(QString::fromStdString((data / name).string()), "BMP"));
    }
    void writeLevel(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(data / name, std::ios::binary) << bytes;
    }

    void open()
    {
        window = std::make_unique<game::GameWindow>(program.path());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        view = window->centralWidget();
    }
    void spielNeu() { window->findChild<QAction*>("Spielneu")->trigger(); }
    void key(Qt::Key which) { QTest::keyClick(view, which); }
    // A tick of the named timer, delivered the way its QTimer delivers one.
    void fire(const char* timer)
    {
        QTimer* clock = window->findChild<QTimer*>(timer);
        ASSERT_NE(clock, nullptr) << timer;
        ASSERT_TRUE(QMetaObject::invokeMethod(clock, "timeout"));
    }

    // What the screen shows of the board view: only what was repainted has changed.
    QImage onScreen() const
    {
        QCoreApplication::sendPostedEvents();
        const QImage whole = window->screen()->grabWindow(window->winId()).toImage();
        return whole.copy(QRect(view->mapTo(window.get(), QPoint(0, 0)), view->size()))
            .convertToFormat(QImage::Format_RGB32);
    }
    // The board view painted afresh from the rules' state.
    QImage painted() const { return view->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    QRect figureSquare(const game::Image& figure) const
    {
        return { board::toPixels(static_cast<int>(figure.Left)), board::toPixels(static_cast<int>(figure.Top)), kCellPx,
            kCellPx };
    }

    TempFolder program;
    std::filesystem::path data = program.path() / "data";
    std::unique_ptr<game::GameWindow> window;
    QWidget* view = nullptr;
};

// Floor everywhere, a wall column on the left, dots on 14 and 15, a picture
// of no kind on 30; player on 13, enemy on 100.
const std::string kBoard = levelBytes(
    {
        "#           ",
        "# ..        ",
        "#     ?     ",
        "#           ",
        "#           ",
        "#           ",
        "#           ",
        "#           ",
        "#           ",
        "#           ",
    },
    13, 100);

TEST_F(GameWindowTest, TitleAndMenus)
{
    open();
    EXPECT_EQ(window->windowTitle(), "Knabbel");
    const QList<QAction*> top = window->menuBar()->actions();
    ASSERT_EQ(top.size(), 2);
    EXPECT_EQ(top[0]->text(), "&Spiel");
    ASSERT_NE(top[0]->menu(), nullptr);
    const QList<QAction*> items = top[0]->menu()->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), "&Neu");
    EXPECT_EQ(items[1]->text(), "&Ende");
    EXPECT_EQ(top[1]->text(), "&Info");
    EXPECT_EQ(top[1]->menu(), nullptr);
}

TEST_F(GameWindowTest, TheFrameLinesStandOnTheBoardsEdgesNotBeyond)
{
    open();
    const QImage shot = painted();
    // The frame runs through x 8 and 392, y 24 and 344, ends included, and
    // the separator under the menu bar is a grey row over a white one.
    const QRect frame(QPoint(8, 24), QPoint(392, 344));
    std::vector<std::string> wrong;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const bool onFrame = frame.contains(x, y)
                && (x == frame.left() || x == frame.right() || y == frame.top() || y == frame.bottom());
            const bool grey = shot.pixelColor(x, y) == kFrame;
            if (grey != (onFrame || y == 0) || (y == 1 && shot.pixelColor(x, y) != QColor(Qt::white)))
                wrong.push_back(std::to_string(x) + "," + std::to_string(y));
        }
    }
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " pixels, first " << wrong.front() << ", last " << wrong.back();
}

TEST_F(GameWindowTest, CellsAndBothFiguresShowTheirPictures)
{
    writeLevel("Level1.lvl", kBoard);
    open();
    spielNeu();
    const QImage shot = painted();
    // Inside the frame lines, which lie over the outer cells.
    const auto inner = [](int index) { return QRect(cellCorner(index) + QPoint(1, 1), QSize(31, 31)); };
    EXPECT_EQ(otherThan(shot, inner(0), kWand), 0);
    EXPECT_EQ(otherThan(shot, inner(14), kPunkt), 0);
    EXPECT_EQ(otherThan(shot, inner(30), kStein), 0);
    EXPECT_EQ(otherThan(shot, inner(50), kBoden), 0);

    // Each figure shows its built-in picture over the floor.
    QtPictureLoader loader;
    for (const auto& [which, cell] : { std::pair { BuiltInPicture::Figur, 13 }, { BuiltInPicture::Gegner, 100 } }) {
        QImage expected = solid(kBoden, kCellPx);
        QPainter(&expected).drawImage(0, 0, imageOf(loader.builtIn(which)));
        EXPECT_EQ(differingPixels(shot.copy(QRect(cellCorner(cell), expected.size())), expected), 0)
            << "figure on cell " << cell;
        EXPECT_GT(otherThan(expected, expected.rect(), kBoden), 100) << "the picture shows on the floor";
    }
    EXPECT_EQ(differingPixels(onScreen(), shot), 0);
}

TEST_F(GameWindowTest, EveryStepAndEatenDotIsRepainted)
{
    writeLevel("Level1.lvl", kBoard);
    open();
    spielNeu();
    const QImage before = onScreen();
    key(Qt::Key_Right);
    fire("TimerMove");
    fire("GEGNAHH");
    ASSERT_EQ(window->form().PunkteLEFT, "1");
    const QImage after = onScreen();
    EXPECT_EQ(differingPixels(after, painted()), 0);
    // The counter's figures changed from 2 to 1.
    const QRect counter(board::toPixels(3960), board::toPixels(120), board::toPixels(375), board::toPixels(255));
    EXPECT_GT(differingPixels(before.copy(counter), after.copy(counter)), 0);
    // The figure looks right and stands on the eaten dot, now floor.
    EXPECT_EQ(otherThan(after, figureSquare(window->form().Typ), kRechts), 0);
    EXPECT_EQ(otherThan(after, QRect(cellCorner(13), QSize(kCellPx, kCellPx)), kBoden), 0);
}

// A tick of the clock through the window's dispatch shows on screen: the
// clock's pixels turn from 0 : 00 into what a fresh paint of 0 : 01 shows.
TEST_F(GameWindowTest, EveryClockTickIsRepainted)
{
    writeLevel("Level1.lvl", kBoard);
    open();
    spielNeu();
    const QRect clock(board::toPixels(480), board::toPixels(120), board::toPixels(615), board::toPixels(255));
    const QImage before = onScreen().copy(clock);
    fire("TimerZeit");
    ASSERT_EQ(window->form().Zeit, "0 : 01");
    const QImage after = onScreen().copy(clock);
    EXPECT_GT(differingPixels(before, after), 0) << "the clock still shows 0 : 00";
    EXPECT_EQ(differingPixels(after, painted().copy(clock)), 0);
}

TEST_F(GameWindowTest, ThePlayerKeepsItsDirectionPictureWhenANewGameStarts)
{
    writeLevel("Level1.lvl", kBoard);
    open();
    spielNeu();
    key(Qt::Key_Down);
    spielNeu();
    const QImage shot = onScreen();
    EXPECT_EQ(otherThan(shot, QRect(cellCorner(13), QSize(kCellPx, kCellPx)), kRunter), 0);
}

TEST_F(GameWindowTest, AMissingPictureIsNamedOnceOnStandardError)
{
    std::filesystem::remove(data / "rechts.ICO");
    writeLevel("Level1.lvl", kBoard);
    open();
    spielNeu();
    testing::internal::CaptureStderr();
    for (int press = 0; press < 5; ++press)
        key(Qt::Key_Right);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors, "Knabbel: Bild rechts.ICO kann nicht geladen werden.\n");
}

TEST_F(GameWindowTest, AnOversizedTileIsCutToItsCell)
{
    writePicture("stein.bmp", kStein, 48);
    // Pictures of no kind in the three outer corners.
    std::string bytes = levelBytes({ "           ?", "            ", "            ", "            ", "            ",
                                       "            ", "            ", "            ", "            ", "?          ?" },
        13, 100);
    writeLevel("Level1.lvl", bytes);
    open();
    spielNeu();
    const QImage shot = painted();
    // 33 pixels of a cell show: the cell's square and the one-pixel overlap.
    const QRect rightOfBoard(394, 24, 10, 327);
    const QRect belowBoard(0, 346, 404, 5);
    EXPECT_EQ(otherThan(shot, rightOfBoard, kStein), rightOfBoard.width() * rightOfBoard.height());
    EXPECT_EQ(otherThan(shot, belowBoard, kStein), belowBoard.width() * belowBoard.height());
    EXPECT_EQ(otherThan(shot, QRect(cellCorner(119), QSize(kCellPx, kCellPx)), kStein), 0);
}

TEST_F(GameWindowTest, AnOversizedFigureLeavesNoTrail)
{
    writePicture("rechts.ICO", kRechts, 48);
    writePicture("runter.ICO", kRunter, 48);
    writeLevel("Level1.lvl", kBoard);
    open();
    spielNeu();
    // Down, then right below the dots: a step that ate the last dot would end the level.
    for (const auto& [direction, word] : { std::pair { Qt::Key_Down, "down" }, { Qt::Key_Right, "right" } }) {
        key(direction);
        for (int step = 0; step < 3; ++step) {
            fire("TimerMove");
            EXPECT_EQ(differingPixels(onScreen(), painted()), 0) << "after step " << step << " " << word;
        }
    }
    EXPECT_EQ(window->form().SpielerPos, 52);
}

TEST_F(GameWindowTest, BehindTheWonBoxTheLastDotIsShownAndNothingRuns)
{
    writeLevel("Level1.lvl",
        levelBytes({ "#           ", "#.          ", "#           ", "#           ", "#           ", "#           ",
                       "#           ", "#           ", "#           ", "#           " },
            14, 100));
    open();
    spielNeu();
    key(Qt::Key_Left);
    int boxes = 0;
    int stale = -1;
    QStringList running;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        ++boxes;
        stale = differingPixels(onScreen(), painted());
        for (const char* name : { "TimerMove", "GEGNAHH", "TimerBRUUTZI", "TimerZeit" })
            if (window->findChild<QTimer*>(name)->isActive())
                running.push_back(QString::fromLatin1(name));
        box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->buttons().front()->click();
    });
    fire("TimerMove");
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(window->form().PunkteLEFT, "0");
    EXPECT_EQ(stale, 0) << "pixels on screen that the box's board does not show";
    // Nothing moves and no clock counts behind the box.
    EXPECT_EQ(running.join(' ').toStdString(), "");
}

// While the quit question or the credits are open no tick is handled: the
// player reads them with play standing still, and play goes on after, each
// timer at its interval.
TEST_F(GameWindowTest, PlayStandsStillWhileTheQuitQuestionOrTheCreditsAreOpen)
{
    const auto playing = [this] {
        const game::Form1& form = window->form();
        return std::make_tuple(form.Zeit, form.PunkteLEFT, form.Typ.Left, form.Typ.Top, form.Image1.Left,
            form.Image1.Top, form.SpielerPos, form.GegnerPos);
    };
    const std::vector<std::pair<const char*, QString>> boxes = { { "Beenden", "Nein" }, { "Info", "OK" } };
    // Five dots ahead of the player: no tick, handled or not, ends the level.
    const std::string row
        = levelBytes({ "#           ", "# .....     ", "#           ", "#           ", "#           ", "#           ",
                         "#           ", "#           ", "#           ", "#           " },
            13, 100);
    for (const auto& [item, answer] : boxes) {
        SCOPED_TRACE(item);
        writeLevel("Level1.lvl", row);
        open();
        spielNeu();
        key(Qt::Key_Right);
        const auto before = playing();
        auto behindTheBox = before;
        bool answered = false;
        QTimer::singleShot(0, [&, answer = answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (const char* timer : { "TimerMove", "GEGNAHH", "TimerZeit" })
                fire(timer);
            behindTheBox = playing();
            for (QAbstractButton* button : box->buttons())
                if (button->text() == answer) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    answered = true;
                }
        });
        window->findChild<QAction*>(item)->trigger();
        ASSERT_TRUE(answered);
        EXPECT_EQ(behindTheBox, before);

        std::vector<std::pair<std::string, int>> running;
        for (const char* name : { "TimerMove", "GEGNAHH", "TimerBRUUTZI", "TimerZeit" })
            if (const QTimer* clock = window->findChild<QTimer*>(name); clock->isActive())
                running.emplace_back(name, clock->interval());
        EXPECT_EQ(running,
            (std::vector<std::pair<std::string, int>> {
                { "TimerMove", 300 }, { "GEGNAHH", 300 }, { "TimerZeit", 1000 } }));
        fire("TimerMove");
        fire("GEGNAHH");
        fire("TimerZeit");
        EXPECT_EQ(window->form().SpielerPos, 14);
        EXPECT_EQ(window->form().PunkteLEFT, "4");
        EXPECT_EQ(window->form().Zeit, "0 : 01");
        EXPECT_NE(window->form().GegnerPos, 100);
    }
}

TEST_F(GameWindowTest, TheCreditsAreOneLine)
{
    open();
    QString text;
    int lines = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        text = label->text();
        lines = label->height() / label->fontMetrics().lineSpacing();
        box->buttons().front()->click();
    });
    window->findChild<QAction*>("Info")->trigger();
    EXPECT_FALSE(text.isEmpty());
    EXPECT_EQ(lines, 1) << text.toStdString();
}

TEST_F(GameWindowTest, SpielNeuRunsTheTimersAtTheirIntervals)
{
    writeLevel("Level1.lvl", kBoard);
    open();
    spielNeu();
    std::vector<std::pair<std::string, int>> running;
    for (const QTimer* clock : window->findChildren<QTimer*>())
        if (clock->isActive() && !clock->objectName().isEmpty())
            running.emplace_back(clock->objectName().toStdString(), clock->interval());
    std::sort(running.begin(), running.end());
    EXPECT_EQ(running,
        (std::vector<std::pair<std::string, int>> { { "GEGNAHH", 300 }, { "TimerMove", 300 }, { "TimerZeit", 1000 } }));
}

// A timer the rules switch off and on in one tick begins a fresh interval.
// The clock is only read here: a slow machine can make the check pass
// wrongly, never fail wrongly.
TEST_F(GameWindowTest, ARestartBeginsAFreshPursuitInterval)
{
    // The enemy one cell right of the player: one pursuit tick meets it, the next restarts.
    writeLevel("Level1.lvl", kBoard.substr(0, kBoard.size() - 12) + " 13 \r\n 14 \r\n");
    open();
    spielNeu();
    fire("GEGNAHH");
    fire("TimerZeit");
    ASSERT_EQ(window->form().GegnerPos, 13);
    QTimer* pursuit = window->findChild<QTimer*>("GEGNAHH");
    ASSERT_TRUE(pursuit->isActive());
    while (pursuit->remainingTime() > 30)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    QElapsedTimer sinceRestart;
    sinceRestart.start();
    fire("GEGNAHH");
    ASSERT_EQ(window->form().Zeit, "0 : 00") << "the level was restarted";
    EXPECT_GT(pursuit->remainingTime() + sinceRestart.elapsed(), 200);
}

TEST_F(GameWindowTest, ArrowKeysReachTheRulesWhateverHasTheFocus)
{
    open();
    const std::vector<std::pair<Qt::Key, std::string>> keys = { { Qt::Key_Left, "Links" }, { Qt::Key_Up, "Hoch" },
        { Qt::Key_Right, "Rechts" }, { Qt::Key_Down, "Runter" } };
    for (QWidget* target : { view, static_cast<QWidget*>(window->menuBar()) }) {
        for (const auto& [which, word] : keys) {
            QTest::keyClick(target, which);
            EXPECT_EQ(window->form().Richtung, word);
        }
    }
    QTest::keyClick(view, Qt::Key_A);
    EXPECT_EQ(window->form().Richtung, "Runter");
}

} // namespace
} // namespace gametest

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
