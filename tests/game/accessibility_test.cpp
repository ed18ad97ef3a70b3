/*
 * Drives the game window through Qt's accessibility interfaces and checks the names, states and
 * change events that reach a screen reader. The fixture writes pictures and one level to a
 * temporary folder, opens the window on it and keeps the interface of the central widget; a test
 * then starts the game through its action. Ticks are set off by emitting a timer's signal, so a
 * step or a clock second needs no waiting.
 */
#include <QAction>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "game/gamewindow.h"
#include "tests/game/gamefixture.h"
#include "tests/support/screenreader.h"
#include "tests/support/solidpictures.h"

namespace gametest {
namespace {

// Joins the events in the order they came, so one comparison covers their wording, number and
// order, and a failure prints them all.
std::string heard(const ListeningScreenReader& reader) { return reader.heard.join(" | ").toStdString(); }

// The game window as a screen reader meets it: on a board with a wall column,
// dots on 14 and 15 and a picture of no kind on 30; player on 13, enemy on 100.
class GameAccessibilityTest : public testing::Test {
protected:
    GameAccessibilityTest()
    {
        writeSolidPictures(program.path() / "data",
            { "wand.bmp", "punkt.bmp", "boden.bmp", "stein.bmp", "links.ICO", "rechts.ICO", "hoch.ICO", "runter.ICO" });
        // Cells count row by row, twelve to a row: the dots in the second row are 12 + 2 = 14 and
        // 15, the question mark is 24 + 6 = 30.
        program.write("data/Level1.lvl",
            levelBytes({ "#           ", "# ..        ", "#     ?     ", "#           ", "#           ", "#           ",
                           "#           ", "#           ", "#           ", "#           " },
                13, 100));
        window = std::make_unique<game::GameWindow>(program.path());
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        board = QAccessible::queryAccessibleInterface(window->centralWidget());
    }

    void spielNeu() { window->findChild<QAction*>("Spielneu")->trigger(); }
    void fire(const char* timer) { QMetaObject::invokeMethod(window->findChild<QTimer*>(timer), "timeout"); }
    QAccessibleInterface* part(const QString& name) const { return findAccessible(board, name); }

    // Declared before the window and so destroyed after it: the folder outlives the window opened
    // on it.
    TempFolder program;
    std::unique_ptr<game::GameWindow> window;
    // Owned by Qt; the fixture must not delete it.
    QAccessibleInterface* board = nullptr;
};

TEST_F(GameAccessibilityTest, EveryPartOfTheBoardIsNamedAsItStands)
{
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(unnamedBelow(QAccessible::queryAccessibleInterface(window.get())).join(" | ").toStdString(), "");
    EXPECT_EQ(board->text(QAccessible::Name).toStdString(), "Spielfeld");
    EXPECT_FALSE(board->text(QAccessible::Description).isEmpty());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window.get())->text(QAccessible::Name).toStdString(), "Knabbel");
    // Before a level no figure is on the board.
    for (const char* figure : { "Spieler", "Monster" }) {
        ASSERT_NE(part(figure), nullptr) << figure;
        EXPECT_TRUE(part(figure)->state().invisible) << figure;
    }

    spielNeu();
    const QStringList names = childNames(board);
    // Three captions, 12 * 10 cells, then the two figures. The slices taken from the list rely on
    // this order, the figures starting at index 123.
    ASSERT_EQ(names.size(), 3 + 120 + 2);
    EXPECT_EQ(names.mid(0, 3).join(" | ").toStdString(), "Zeit: 0 : 00 | Level: 1 | verbleibende Punkte: 2");
    for (const char* name : { "Feld 0: Wand", "Feld 13: Boden, Spieler", "Feld 14: Punkt", "Feld 30: leer",
             "Feld 100: Boden, Monster", "Feld 119: Boden" })
        EXPECT_TRUE(names.contains(name)) << name;
    EXPECT_EQ(names.mid(123).join(" | ").toStdString(), "Spieler: Feld 13 | Monster: Feld 100");
    EXPECT_FALSE(part("Spieler: Feld 13")->state().invisible);
    // Rows and columns are spoken from 1: cell 14 has row 14 / 12 = 1 and column 14 % 12 = 2,
    // which gives 2 and 3.
    EXPECT_EQ(part("Feld 14: Punkt")->text(QAccessible::Description).toStdString(), "Zeile 2, Spalte 3");
    EXPECT_EQ(part("Feld 14: Punkt")->role(), QAccessible::Cell);
}

// A screen reader that asks what lies under the pointer or a touch.
TEST_F(GameAccessibilityTest, WhatLiesAtAPointIsWhatIsShownThere)
{
    spielNeu();
    const auto at = [this](QPoint point) {
        // childAt expects screen coordinates, so the widget's own point is mapped first.
        const QPoint global = window->centralWidget()->mapToGlobal(point);
        QAccessibleInterface* found = board->childAt(global.x(), global.y());
        return found ? found->text(QAccessible::Name).toStdString() : std::string();
    };
    const auto middleOf = [](int cell) {
        return QPoint(board::toPixels(board::cellLeft(cell)) + 16, board::toPixels(board::cellTop(cell)) + 16);
    };
    EXPECT_EQ(at(middleOf(14)), "Feld 14: Punkt");
    EXPECT_EQ(at(middleOf(119)), "Feld 119: Boden");
    // The figure lies over its cell.
    EXPECT_EQ(at(middleOf(13)), "Spieler: Feld 13");
    // The captions of the status line, over their label and their figures.
    EXPECT_EQ(at({ 10, 14 }), "Zeit: 0 : 00");
    EXPECT_EQ(at({ 280, 14 }), "verbleibende Punkte: 2");
}

TEST_F(GameAccessibilityTest, AScreenReaderIsToldOfEachChangeAndOfNothingElse)
{
    ListeningScreenReader reader;
    spielNeu();
    EXPECT_TRUE(reader.heard.contains("StateChanged Spieler: Feld 13")) << heard(reader);
    EXPECT_TRUE(reader.heard.contains("StateChanged Monster: Feld 100")) << heard(reader);

    reader.heard.clear();
    QTest::keyClick(window->centralWidget(), Qt::Key_Right);
    fire("TimerMove");
    // One step from 13 to 14 eats a dot and changes four names: the count, the cell left, the cell
    // entered and the figure. The whole text is compared, so an extra event fails too.
    EXPECT_EQ(heard(reader),
        "NameChanged verbleibende Punkte: 1 | NameChanged Feld 13: Boden | NameChanged Feld 14: Boden, Spieler | "
        "NameChanged Spieler: Feld 14");

    reader.heard.clear();
    fire("TimerZeit");
    EXPECT_EQ(heard(reader), "NameChanged Zeit: 0 : 01");
}

} // namespace
} // namespace gametest
