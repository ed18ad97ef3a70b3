// Mouse events go through the window as the platform would send them: a
// double click is press, release, press, double click, release.
#define QTEST_QPA_MOUSE_HANDLING

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

#include "common/datafolder.h"
#include "tests/editor/editorwindowfixture.h"
#include "tests/editor/qtprinters.h"

namespace editorwindowtest {
namespace {

const QColor kQuoted(200, 0, 0);

TEST_F(EditorWindowTest, HasTheTitleSizeMenusAndControlsOfTheEditor)
{
    start();
    ASSERT_TRUE(window->loaded());
    window->show();
    EXPECT_EQ(window->windowTitle(), "");
    EXPECT_EQ(window->centralWidget()->size(), QSize(529, 347));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());

    // The editor's three menus as they always were, then the one that checks and tries the board;
    // each item with its key, if it has one.
    const std::vector<std::pair<QString, QStringList>> menus
        = { { "&Level", { "&Neu", "&Laden", "&Speichern" } }, { "&Setzen", { "&Gegnerposition", "&Spielerposition" } },
              { "&Optionen", { "&Gitter" } }, { "&Prüfen", { "&Level prüfen F9", "&Probe spielen F5" } } };
    const QList<QAction*> top = window->menuBar()->actions();
    ASSERT_EQ(top.size(), static_cast<qsizetype>(menus.size()));
    for (std::size_t m = 0; m < menus.size(); ++m) {
        EXPECT_EQ(top[m]->text(), menus[m].first);
        ASSERT_NE(top[m]->menu(), nullptr);
        QStringList captions;
        for (const QAction* item : top[m]->menu()->actions())
            captions << (item->text() + QLatin1Char(' ') + item->shortcut().toString()).trimmed();
        EXPECT_EQ(captions, menus[m].second);
    }
    ASSERT_NE(menuItem("Gitter"), nullptr);
    EXPECT_TRUE(menuItem("Gitter")->isCheckable());
    EXPECT_FALSE(menuItem("Gitter")->isChecked());

    auto* levelname = control<QLineEdit>("Levelname");
    ASSERT_NE(levelname, nullptr);
    EXPECT_EQ(levelname->text(), "Level1.lvl");
    EXPECT_FALSE(levelname->hasFrame());
    EXPECT_EQ(levelname->geometry(), QRect(72, 5, 73, 19));

    auto* file1 = list("File1");
    ASSERT_NE(file1, nullptr);
    EXPECT_EQ(file1->geometry(), QRect(400, 24, 121, 266));
    ASSERT_EQ(file1->count(), 3);
    EXPECT_EQ(file1->item(0)->text(), "boden.bmp");
    EXPECT_EQ(file1->item(2)->text(), "wand.bmp");

    auto* frame1 = control<QGroupBox>("Frame1");
    ASSERT_NE(frame1, nullptr);
    EXPECT_FALSE(frame1->isVisible());
    EXPECT_EQ(frame1->title(), "Level Laden :");
    EXPECT_EQ(frame1->geometry(), QRect(24, 40, 169, 145));
    auto* file2 = list("File2");
    ASSERT_NE(file2, nullptr);
    EXPECT_EQ(file2->parentWidget(), frame1);
    EXPECT_EQ(file2->geometry(), QRect(8, 16, 153, 84));
    ASSERT_EQ(file2->count(), 1);
    EXPECT_EQ(file2->item(0)->text(), "level1.lvl");
    auto* command1 = control<QPushButton>("Command1");
    ASSERT_NE(command1, nullptr);
    EXPECT_EQ(command1->text(), "Ok");
    EXPECT_EQ(command1->geometry(), QRect(48, 104, 65, 33));
}

TEST_F(EditorWindowTest, ClicksOnOverlapsLabelAndMarkerFindTheRightCell)
{
    start();
    // Cells are 33 pixels on a 32-pixel pitch: the higher index lies on top.
    EXPECT_EQ(view()->cellAt({ 39, 30 }), 0);
    EXPECT_EQ(view()->cellAt({ 40, 30 }), 1);
    EXPECT_EQ(view()->cellAt({ 30, 56 }), 12);
    // The name label covers the top pixel row of the first cells.
    EXPECT_EQ(view()->cellAt({ 20, 24 }), -1);
    EXPECT_EQ(view()->cellAt({ 20, 25 }), 0);
    EXPECT_EQ(view()->cellAt({ 400, 30 }), -1);
}

TEST_F(EditorWindowTest, PaintingPlacingAndTheGridShowOnTheBoard)
{
    startShown();
    editor::Form1& form = window->form();

    clickEntry(list("File1"), "boden.bmp");
    EXPECT_EQ(previewColour(), kFloor);
    clickCell(5);
    EXPECT_EQ(cellColour(5), kFloor);
    EXPECT_EQ(cellColour(6), kDot);

    menuItem("possetzen")->trigger();
    clickCell(5);
    EXPECT_EQ(form.SpielerPos, 5);
    EXPECT_NE(cellColour(5), kFloor);

    // The marker now covers the cell; the click still paints the cell.
    clickEntry(list("File1"), "wand.bmp");
    clickCell(5);
    EXPECT_EQ(form.Feldbild[5], "wand.bmp");

    menuItem("Gitter")->trigger();
    EXPECT_TRUE(menuItem("Gitter")->isChecked());
    EXPECT_EQ(cellColour(7), kDot);
    EXPECT_EQ(shownAt({ px(board::cellLeft(7)), px(board::cellTop(7)) + 10 }), QColor(Qt::black));

    // Typing in the name box is what the next command uses.
    auto* levelname = control<QLineEdit>("Levelname");
    levelname->selectAll();
    QTest::keyClicks(levelname, "x.lvl");
    EXPECT_EQ(form.Levelname, "x.lvl");
}

// A click on the entry that is already current chooses it again: the name
// typed meanwhile gives way to it, and Ok loads it.
TEST_F(EditorWindowTest, ClickOnTheCurrentLevelEntryChoosesItAgain)
{
    startShown();
    auto* levelname = control<QLineEdit>("Levelname");
    menuItem("Levelladen")->trigger();
    ASSERT_TRUE(control<QGroupBox>("Frame1")->isVisible());

    clickEntry(list("File2"), "level1.lvl");
    EXPECT_EQ(levelname->text(), "level1.lvl");
    levelname->selectAll();
    QTest::keyClicks(levelname, "fehlt.lvl");
    clickEntry(list("File2"), "level1.lvl");
    EXPECT_EQ(levelname->text(), "level1.lvl");

    QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton);
    EXPECT_FALSE(control<QGroupBox>("Frame1")->isVisible());
    EXPECT_EQ(cellColour(0), kWall);
    EXPECT_EQ(cellColour(119), kWall);
    EXPECT_EQ(window->form().GegnerPos, 4);
}

// Tab from the level list to Ok, then Enter from the keyboard or the keypad:
// Ok loads as a click does.
TEST_F(EditorWindowTest, EnterOnTheFocusedOkLoadsTheLevel)
{
    for (const auto& [key, modifiers] :
        { std::pair { Qt::Key_Return, Qt::KeyboardModifiers() }, { Qt::Key_Enter, Qt::KeypadModifier } }) {
        SCOPED_TRACE(key);
        startShown();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        menuItem("Levelladen")->trigger();
        clickEntry(list("File2"), "level1.lvl");
        ASSERT_EQ(QApplication::focusWidget(), list("File2"));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), control<QPushButton>("Command1"));
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        EXPECT_FALSE(control<QGroupBox>("Frame1")->isVisible());
        EXPECT_EQ(cellColour(0), kWall);
    }
}

// Tab into the palette makes an entry current without choosing it; the arrow
// keys then choose as they move.
TEST_F(EditorWindowTest, PaletteChoosesByArrowKeysButNotByFocusArriving)
{
    startShown();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* levelname = control<QLineEdit>("Levelname");
    auto* file1 = list("File1");
    const QColor empty = previewColour();
    QTest::mouseClick(levelname, Qt::LeftButton);
    ASSERT_TRUE(levelname->hasFocus());

    QTest::keyClick(levelname, Qt::Key_Tab);
    ASSERT_TRUE(file1->hasFocus());
    EXPECT_EQ(window->form().AuswahlBild, "");
    EXPECT_EQ(previewColour(), empty);

    for (const Qt::Key key : { Qt::Key_Down, Qt::Key_Down, Qt::Key_Up }) {
        QTest::keyClick(file1, key);
        ASSERT_NE(file1->currentItem(), nullptr);
        const QString current = file1->currentItem()->text();
        EXPECT_EQ(QString::fromStdString(window->form().AuswahlBild), current);
        EXPECT_EQ(previewColour(), colours[current]) << current.toStdString();
    }
}

// In Spielerposition mode a double click places the start and nothing more:
// the cell keeps its floor, which shows once the marker has moved on.
TEST_F(EditorWindowTest, DoubleClickOnACellIsOneClick)
{
    startShown();
    editor::Form1& form = window->form();
    clickEntry(list("File1"), "boden.bmp");
    clickCell(5);
    clickCell(7);
    clickEntry(list("File1"), "wand.bmp");

    menuItem("possetzen")->trigger();
    QTest::mouseDClick(view(), Qt::LeftButton, {}, middleOf(5));
    EXPECT_EQ(form.SpielerPos, 5);
    EXPECT_EQ(form.Feldbild[5], "boden.bmp");

    menuItem("possetzen")->trigger();
    clickCell(7);
    EXPECT_EQ(form.SpielerPos, 7);
    EXPECT_EQ(cellColour(5), kFloor);
}

// A tile whose name would come back as another is refused before any name
// is asked for; a name outside the data folder is refused after it.
TEST_F(EditorWindowTest, SaveRefusesWhatCouldNotBeReadBackAndWritesNothing)
{
    tile("\"zitat.bmp", kQuoted);
    startShown();
    const std::vector<std::string> before = namesIn(data);
    clickEntry(list("File1"), "\"zitat.bmp");
    clickCell(30);
    ASSERT_EQ(cellColour(30), kQuoted);
    const QString prompt = QStringLiteral("Bitte Name für die Leveldatei eingeben");

    menuItem("Levelspeichern")->trigger();
    EXPECT_EQ(boxes.takeSeen(),
        QStringList { "Das Bild »\"zitat.bmp« kann nicht in einer Leveldatei stehen: sein Name würde beim "
                      "Laden anders gelesen. Das Level wird nicht gespeichert." });
    EXPECT_EQ(namesIn(data), before);

    clickEntry(list("File1"), "boden.bmp");
    clickCell(30);
    boxes.willType("../draussen.lvl");
    menuItem("Levelspeichern")->trigger();
    EXPECT_EQ(boxes.takeSeen(),
        QStringList({ prompt,
            "Der Levelname darf keinen Ordner und keine Steuerzeichen enthalten. Das Level wird nicht "
            "gespeichert." }));
    EXPECT_EQ(namesIn(program.path()), std::vector<std::string> { "data" });
    EXPECT_EQ(namesIn(data), before);

    boxes.willType("gut.lvl");
    menuItem("Levelspeichern")->trigger();
    EXPECT_EQ(boxes.takeSeen(), QStringList { prompt });
    const std::string saved = readFileBytes(data / "gut.lvl");
    EXPECT_EQ(saved.size(), 1330u);
    EXPECT_NE(saved.find("punkt.bmp\r\nboden.bmp\r\npunkt.bmp\r\n"), std::string::npos);
}

// A name that differs only in letter case from a level's saves onto that
// level under its own name: the game's lookup of its chain name opens what
// was saved, and the list shows the level once.
TEST_F(EditorWindowTest, SaveInOtherLetterCaseReplacesTheLevelUnderItsOwnName)
{
    levelfile::TileNames walls;
    walls.fill("wand.bmp");
    std::ofstream(data / "LEVEL2.LVL", std::ios::binary) << levelfile::levelFileBytes(walls, 3, 4);
    const std::vector<std::string> before = namesIn(data);
    const struct {
        const char* existing;
        const char* typed; // none: the proposal Level1.lvl stands
        const char* chainName;
    } cases[] = { { "level1.lvl", nullptr, "Level1.lvl" }, { "LEVEL2.LVL", "level2.lvl", "level2.lvl" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.existing);
        startShown();
        clickEntry(list("File1"), "boden.bmp");
        clickCell(30);
        if (c.typed)
            boxes.willType(QString::fromLatin1(c.typed));
        menuItem("Levelspeichern")->trigger();
        EXPECT_EQ(boxes.takeSeen(), QStringList { QStringLiteral("Bitte Name für die Leveldatei eingeben") });

        EXPECT_EQ(namesIn(data), before);
        EXPECT_EQ(control<QLineEdit>("Levelname")->text(), QString::fromLatin1(c.existing));
        levelfile::TileNames saved;
        saved.fill("punkt.bmp");
        saved[30] = "boden.bmp";
        EXPECT_EQ(readFileBytes(data / c.existing), levelfile::levelFileBytes(saved, 0, 0));
        EXPECT_EQ(datafolder::find(data, c.chainName), data / c.existing);

        start();
        QStringList sameName;
        for (int row = 0; row < list("File2")->count(); ++row)
            if (list("File2")->item(row)->text().compare(QString::fromLatin1(c.existing), Qt::CaseInsensitive) == 0)
                sameName << list("File2")->item(row)->text();
        EXPECT_EQ(sameName, QStringList { QString::fromLatin1(c.existing) });
    }
}

} // namespace
} // namespace editorwindowtest

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
