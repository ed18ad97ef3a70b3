/*
 * Tests the demo with its real window, picture loader, dialogs and random numbers, on tile files
 * written to a temporary working folder. Message boxes block their caller, so a timer object
 * answers them from inside their event loop and records what they showed. Most tests set up a
 * window through one shared struct, load it and inspect pixels, buttons, focus or accessible
 * names. The last one runs the complete program on tiles that cannot be loaded and expects status
 * 1. Since the draws are random, expected colours and names are taken from the tiles the form
 * actually drew.
 */
#include <gtest/gtest.h>

#include "tests/support/captionwidth.h"
#include "tests/support/casename.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <map>

#include <sys/stat.h>

#include "common/qt/programicon.h"
#include "common/qt/qtdialogs.h"
#include "common/qt/qtpictures.h"
#include "kacheldemo/demowindow.h"
#include "kacheldemo/run.h"
#include "kacheldemo/systemrandom.h"
#include "tests/support/screenreader.h"

namespace kacheldemo {
namespace {

// Each tile is one flat colour, so a single pixel is enough to tell which tile is shown.
const std::map<std::string, QRgb> kTileColours {
    { "beton.bmp", qRgb(128, 128, 128) },
    { "gras.bmp", qRgb(0, 160, 0) },
    { "sand.bmp", qRgb(230, 200, 120) },
};

// A fresh folder made the current working folder for the test's lifetime.
class WorkingFolder {
public:
    // The old folder is remembered before the switch. The working folder belongs to the whole
    // process, so two of these must not overlap unless they are nested.
    WorkingFolder()
        : before_(std::filesystem::current_path())
    {
        std::filesystem::current_path(path());
    }
    // This runs before the temporary folder is deleted, so the process is never left standing in a
    // removed folder.
    ~WorkingFolder() { std::filesystem::current_path(before_); }
    std::filesystem::path path() const { return dir_.path().toStdString(); }
    QString file(const std::string& name) const { return dir_.filePath(QString::fromStdString(name)); }

    // An ASSERT needs a function returning void and leaves only that function; the calling test
    // goes on.
    void writeTiles() const
    {
        for (const auto& [name, colour] : kTileColours) {
            QImage tile(32, 32, QImage::Format_RGB888);
            tile.fill(colour);
            ASSERT_TRUE(tile.save(file(name), "BMP"));
        }
    }
    void writeBroken(const std::string& name) const
    {
        QFile broken(file(name));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        // The text starts with the BMP signature but no valid header follows, so the loader has to
        // notice the failure while decoding.
        broken.write("BM but nothing after it");
    }
    // Opening it would wait for a writer that never comes.
    void writePipe(const std::string& name) const { ASSERT_EQ(mkfifo(file(name).toLocal8Bit().constData(), 0600), 0); }
    // A valid bitmap, far larger than any tile.
    void writeHuge(const std::string& name) const
    {
        QImage huge(1800, 1800, QImage::Format_RGB888);
        huge.fill(Qt::darkGray);
        ASSERT_TRUE(huge.save(file(name), "BMP"));
    }

private:
    QTemporaryDir dir_;
    std::filesystem::path before_;
};

// Holds copies of what a box showed, because the box may be gone when the test looks.
struct SeenBox {
    QString title, text;
    QStringList buttons;
    QMessageBox::Icon icon;
    bool otherWindowVisible;
    int width;
};

// Closes every message box that opens with its OK button, noting what it showed
// and whether any other window was on screen at the time.
class BoxAnswerer {
public:
    // With stopWindows, a window that shows ends the event loop it would
    // otherwise wait in for a user forever, so the test can report it.
    explicit BoxAnswerer(bool stopWindows = false)
        : stopWindows_(stopWindows)
    {
        // A modal box runs an event loop in which this timer still fires. That is how a box gets
        // answered while the test itself is stuck in the call that opened it.
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start(5);
    }
    std::vector<SeenBox> seen;
    bool windowStopped = false;

private:
    void answer()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!widget->isVisible())
                continue;
            if (!box) {
                // Without stopWindows, other visible windows are left alone; with it, the loop is
                // ended with -1, which differs from the status 1 the program test expects.
                if (stopWindows_) {
                    windowStopped = true;
                    QApplication::exit(-1);
                }
                continue;
            }
            SeenBox shown { box->windowTitle(), box->text(), {}, box->icon(), false, box->width() };
            for (QAbstractButton* button : box->buttons())
                shown.buttons << button->text();
            // The box itself is left out, so the flag tells only of other top-level windows.
            for (QWidget* other : QApplication::topLevelWidgets())
                shown.otherWindowVisible |= other != box && other->isVisible();
            // Recorded before the click, since the click ends the box and lets the blocked caller
            // go on.
            seen.push_back(shown);
            box->buttons().front()->click();
        }
    }
    bool stopWindows_;
    QTimer timer_;
};

// The demo's window over a working folder with the three tiles, not yet started.
struct DemoOnTiles {
    // Runs after the members are built, so the tiles are written after the window is made but
    // before load() reads them.
    DemoOnTiles() { folder.writeTiles(); }
    // Comes first so that it is destroyed last: the window and the loader are gone before the
    // working folder changes back.
    WorkingFolder folder;
    QtPictureLoader pictures;
    QtDialogs dialogs { nullptr, QStringLiteral("kacheldemo") };
    SystemRandom random;
    DemoWindow window { Platform { pictures, dialogs, random } };

    // Past the first box, on screen.
    void startShown()
    {
        {
            // The inner block ends the answerer's timer before the window is shown, so later boxes
            // in a test are not answered by it.
            BoxAnswerer answerer;
            ASSERT_EQ(window.load(), std::nullopt);
        }
        window.show();
    }
};

TEST(DemoWindow, ShowsTheBoxThenTheFilledWindow)
{
    DemoOnTiles demo;
    DemoWindow& window = demo.window;
    // Has to exist before load(), which would otherwise wait for a user at the first box.
    BoxAnswerer answerer;

    ASSERT_EQ(window.load(), std::nullopt);
    ASSERT_EQ(answerer.seen.size(), 1u);
    const SeenBox& box = answerer.seen.front();
    EXPECT_EQ(box.title, "kacheldemo");
    EXPECT_EQ(box.text, "0");
    EXPECT_EQ(box.buttons, QStringList { "OK" });
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_FALSE(box.otherWindowVisible);
    EXPECT_GE(box.width, captionNeeds("kacheldemo")) << "a window manager shows the whole caption";

    window.show();
    EXPECT_EQ(window.windowTitle(), "Bespiel");
    // At 15 twips to a pixel, 3390 / 15 = 226 and 2295 / 15 = 153.
    EXPECT_EQ(window.size(), QSize(226, 153)) << "3390 x 2295 twips";
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_NE(window.minimumSize(), window.maximumSize()) << "resizable";

    // Captions and places by object name. The maps are compared as a whole, so a missing or
    // additional button fails as well.
    const std::map<QString, std::pair<QString, QRect>> pad {
        { "Command1", { "H", { 176, 32, 17, 33 } } },
        { "Command2", { "<--", { 152, 64, 33, 17 } } },
        { "Command3", { "-->", { 184, 64, 33, 17 } } },
        { "Command4", { "R", { 176, 80, 17, 33 } } },
    };
    std::map<QString, std::pair<QString, QRect>> found;
    for (const QPushButton* button : window.findChildren<QPushButton*>())
        found[button->objectName()] = { button->text(), button->geometry() };
    EXPECT_EQ(found, pad);

    // Each cell shows its tile from its own corner; the sprite covers cell 3.
    const QImage shot = window.grab().toImage();
    const QImage sprite = imageOf(window.form().Typ.Picture);
    // Makes sure that pixel (31, 31), read below, lies inside the sprite.
    ASSERT_EQ(sprite.size(), QSize(32, 32));
    for (int i = 0; i < 16; ++i) {
        ASSERT_NE(window.form().bild1[i].Picture, nullptr) << "cell " << i;
        // Four cells to a row, 32 pixels each, starting at (8, 16). Cell 5 is in column 1 of row
        // 1, so its corner is (40, 48).
        const QPoint corner(8 + 32 * (i % 4), 16 + 32 * (i / 4));
        const QRgb expected
            = i == 3 ? sprite.pixel(0, 0) : kTileColours.at(window.form().bild1[i].Picture->source().string());
        EXPECT_EQ(shot.pixel(corner), expected) << "cell " << i;
        // The opposite corner is checked too, so a tile that is shifted or cut short is noticed.
        EXPECT_EQ(shot.pixel(corner + QPoint(31, 31)), i == 3 ? sprite.pixel(31, 31) : expected) << "cell " << i;
    }

    // The cells end at x = 136 and the pad begins at x = 152. The comparison stops at 145 because
    // a clicked button may be drawn differently, with the focus for instance.
    const QRect board(0, 0, 145, 153);
    for (QPushButton* button : window.findChildren<QPushButton*>())
        button->click();
    EXPECT_EQ(window.grab(board).toImage(), shot.copy(board)) << "the buttons do nothing";
}

// Each button of the pad, reached with Tab, answers Enter from the keyboard
// and from the keypad with a press, as it answers Space; the press does nothing.
TEST(DemoWindow, EnterPressesTheFocusedButton)
{
    DemoOnTiles demo;
    DemoWindow& window = demo.window;
    demo.startShown();
    window.activateWindow();
    // Qt reports a focused widget only while the application has an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    std::map<std::string, int> presses;
    for (QPushButton* button : window.findChildren<QPushButton*>())
        QObject::connect(
            button, &QPushButton::clicked, [&presses, button] { ++presses[button->objectName().toStdString()]; });

    // If nothing has the focus yet, one Tab brings it to a button; otherwise the round starts
    // where the focus already is.
    if (!QApplication::focusWidget())
        QTest::keyClick(&window, Qt::Key_Tab);
    for (int reached = 0; reached < 4; ++reached) {
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        ASSERT_NE(button, nullptr) << "after " << reached << " buttons";
        QTest::keyClick(button, Qt::Key_Return);
        // The keypad's Enter is a key of its own in Qt, so it is tested beside Return.
        QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(button, Qt::Key_Tab);
    }
    // Two presses each also prove that Tab visited every button exactly once in four steps: a
    // skipped one would be missing and another would count 4.
    EXPECT_EQ(presses,
        (std::map<std::string, int> { { "Command1", 2 }, { "Command2", 2 }, { "Command3", 2 }, { "Command4", 2 } }));
}

TEST(DemoWindow, ShowsItsSpriteAsIconAndNamesEveryPartForAScreenReader)
{
    DemoOnTiles shown;
    DemoWindow& window = shown.window;
    shown.startShown();

    // The icon the demo's start hands every window and box.
    const QImage icon = programIcon(QStringLiteral("knabbel-kacheldemo"))
                            .pixmap(32, 32)
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    // Both pictures are brought to the same format, so only their pixels decide.
    EXPECT_EQ(icon, imageOf(window.form().Typ.Picture).convertToFormat(QImage::Format_RGB32));

    QAccessibleInterface* demo = QAccessible::queryAccessibleInterface(&window);
    EXPECT_EQ(demo->text(QAccessible::Name).toStdString(), "Bespiel");
    // Joined into one text so that a failure prints the parts that lack a name.
    EXPECT_EQ(unnamedBelow(demo).join(" | ").toStdString(), "");
    QStringList expected { "Hoch", "Links", "Rechts", "Runter" };
    for (int i = 0; i < 16; ++i) {
        // The real generator picks the tiles, so the expected names are built from what was drawn.
        const std::string tile = window.form().bild1[i].Picture->source().string();
        const QString terrain = tile == "beton.bmp" ? "Beton" : tile == "gras.bmp" ? "Gras" : "Sand";
        expected << QStringLiteral("Feld %1: %2").arg(i).arg(terrain);
    }
    expected << "Figur: Feld 3";
    EXPECT_EQ(childNames(demo).join(" | ").toStdString(), expected.join(" | ").toStdString());
    QAccessibleInterface* left = findAccessible(demo, "Links");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->role(), QAccessible::Button);
    // Cell 5 after the four buttons.
    QAccessibleInterface* cell = findAccessible(demo, expected[4 + 5]);
    ASSERT_NE(cell, nullptr);
    // Rows and columns are counted from 1 here: 5 / 4 + 1 = 2 and 5 % 4 + 1 = 2.
    EXPECT_EQ(cell->text(QAccessible::Description).toStdString(), "Zeile 2, Spalte 2");
}

TEST(DemoPictureLoader, LoadsBareNamesFromTheWorkingFolder)
{
    WorkingFolder folder;
    folder.writeTiles();
    QtPictureLoader loader;

    // The name has no folder, so it is resolved against the working folder set above.
    const PicturePtr gras = loader.load("gras.bmp");
    ASSERT_NE(gras, nullptr);
    EXPECT_EQ(imageOf(gras).pixel(5, 5), kTileColours.at("gras.bmp"));
    EXPECT_EQ(loader.load("fehlt.bmp"), nullptr);
}

// One way of making the tiles unloadable. A null function means no file is written at all.
struct UnloadableTiles {
    const char* label;
    void (WorkingFolder::*write)(const std::string&) const;
};

// GoogleTest finds this by its name and prints the label instead of the raw bytes of the row.
void PrintTo(const UnloadableTiles& row, std::ostream* out) { *out << row.label; }

class DemoProgram : public testing::TestWithParam<UnloadableTiles> { };

TEST_P(DemoProgram, EndsWithStatusOneWhenATileCannotBeLoaded)
{
    WorkingFolder folder;
    // The same kind of bad file is written under all three names, so the first draw fails
    // whichever tile it picks.
    if (const auto write = GetParam().write)
        for (const auto& [name, colour] : kTileColours)
            (folder.*write)(name);
    // If the window showed by mistake, its event loop would wait for a user; with true the
    // answerer ends it and the test can fail.
    BoxAnswerer answerer(true);

    EXPECT_EQ(runDemo(), 1);
    EXPECT_FALSE(answerer.windowStopped) << "the window showed";

    // The opening box and the failure box, no more; the checks below index both.
    ASSERT_EQ(answerer.seen.size(), 2u);
    EXPECT_EQ(answerer.seen[0].text, "0");
    const SeenBox& failure = answerer.seen[1];
    EXPECT_EQ(failure.title, "kacheldemo");
    // The tile named in the middle depends on the random draw, so only the text around it is
    // compared.
    EXPECT_TRUE(failure.text.startsWith("Das Bild ")) << failure.text.toStdString();
    EXPECT_TRUE(failure.text.endsWith(".bmp fehlt im aktuellen Ordner oder kann nicht geladen werden."))
        << failure.text.toStdString();
    EXPECT_EQ(failure.buttons, QStringList { "OK" });
    EXPECT_EQ(failure.icon, QMessageBox::Warning);
    for (const SeenBox& box : answerer.seen)
        EXPECT_FALSE(box.otherWindowVisible) << "the window never shows";
}

// The labels contain spaces, which test names may not, so caseName makes the names from them.
INSTANTIATE_TEST_SUITE_P(Tiles, DemoProgram,
    testing::Values(UnloadableTiles { "missing", nullptr }, UnloadableTiles { "broken", &WorkingFolder::writeBroken },
        UnloadableTiles { "named pipes", &WorkingFolder::writePipe },
        UnloadableTiles { "1800 x 1800", &WorkingFolder::writeHuge }),
    [](const testing::TestParamInfo<UnloadableTiles>& info) { return caseName(info.param.label); });

} // namespace
} // namespace kacheldemo
