/*
 * Drives the real editor window with mouse clicks and reads the result through Qt's accessibility
 * tree, as a screen reader would. The fixture fills a temporary folder, opens the window on it and
 * keeps the root of the tree, from which elements are looked up by name. One test checks names,
 * roles, values and states at the start; the other records the events that clicks send.
 */
#include <QAction>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "editor/editorwindow.h"
#include "editor/layout.h"
#include "tests/editor/qtprinters.h"
#include "tests/support/screenreader.h"
#include "tests/support/solidpictures.h"
#include "tests/support/tempfolder.h"

namespace {

using editor::layout::px;

// The editor window as a screen reader meets it, on a data folder of three
// tiles and one level.
class EditorAccessibilityTest : public testing::Test {
protected:
    // The pictures and the level must be on disk before the window is built on the folder. The
    // level file is empty, since just its name is looked at here.
    EditorAccessibilityTest()
    {
        writeSolidPictures(program.path() / "data", { "boden.bmp", "punkt.bmp", "wand.bmp" });
        program.write("data/level1.lvl", "");
        window = std::make_unique<editor::EditorWindow>(program.path());
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        root = QAccessible::queryAccessibleInterface(window.get());
    }

    // Searches afresh on each call, because names change with the state: a placed marker is called
    // "Spielerstart: Feld 20".
    QAccessibleInterface* named(const QString& name) const { return findAccessible(root, name); }
    // The name must match an entry of the list exactly, as value(0) gives null when nothing is
    // found. The click goes to the viewport, since visualItemRect counts from there.
    void choose(const QString& tile) const
    {
        auto* tiles = window->findChild<QListWidget*>("File1");
        const QRect entry = tiles->visualItemRect(tiles->findItems(tile, Qt::MatchExactly).value(0));
        QTest::mouseClick(tiles->viewport(), Qt::LeftButton, {}, entry.center());
    }
    // px turns layout units into pixels of the central widget; the added 16 moves the click off
    // the cell's corner.
    void click(int cell) const
    {
        const QPoint middle(px(board::cellLeft(cell)) + 16, px(board::cellTop(cell)) + 16);
        QTest::mouseClick(window->centralWidget(), Qt::LeftButton, {}, middle);
    }

    // Declared before the window, so the folder outlives it on destruction.
    TempFolder program;
    std::unique_ptr<editor::EditorWindow> window;
    // Owned by Qt and tied to the window, so it is not deleted here.
    QAccessibleInterface* root = nullptr;
};

TEST_F(EditorAccessibilityTest, EveryControlHasAGermanNameAndTellsWhatItHolds)
{
    ASSERT_TRUE(window->loaded());
    EXPECT_EQ(unnamedBelow(root), QStringList());
    EXPECT_EQ(root->text(QAccessible::Name), "Knabbel-Editor");

    QAccessibleInterface* levelname = named("Levelname");
    ASSERT_NE(levelname, nullptr);
    EXPECT_EQ(levelname->role(), QAccessible::EditableText);
    EXPECT_EQ(levelname->text(QAccessible::Value), "Level1.lvl");
    ASSERT_NE(named("Kacheln"), nullptr);
    EXPECT_EQ(childNames(named("Kacheln")), QStringList({ "boden.bmp", "punkt.bmp", "wand.bmp" }));
    ASSERT_NE(named("Level laden"), nullptr);
    // Hidden elements are found by name too, so visibility has to be asked of the state.
    EXPECT_TRUE(named("Level laden")->state().invisible);
    ASSERT_NE(named("Leveldateien"), nullptr);
    EXPECT_EQ(childNames(named("Leveldateien")), QStringList({ "level1.lvl" }));
    ASSERT_NE(named("Ok"), nullptr);
    EXPECT_EQ(named("Ok")->role(), QAccessible::Button);
    EXPECT_FALSE(named("Ok")->text(QAccessible::Description).isEmpty());
    for (const char* menu : { "Menüleiste", "Level", "Setzen", "Optionen", "Gitter" })
        EXPECT_NE(named(QString::fromUtf8(menu)), nullptr) << menu;

    QAccessibleInterface* board = named("Levelfeld");
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(childNames(board).contains("Ausgewähltes Objekt: keines"));
    EXPECT_TRUE(childNames(board).contains("Feld 119: punkt.bmp"));
    // Cells count from 0 but rows and columns from 1: 13 = 1 * 12 + 1 is row 2, column 2.
    EXPECT_EQ(named("Feld 13: punkt.bmp")->text(QAccessible::Description), "Zeile 2, Spalte 2");
    // Neither marker is placed yet.
    EXPECT_TRUE(named("Spielerstart")->state().invisible);
    EXPECT_TRUE(named("Gegnerstart")->state().invisible);
}

TEST_F(EditorAccessibilityTest, AScreenReaderIsToldWhatAClickChanged)
{
    ListeningScreenReader reader;
    choose("boden.bmp");
    EXPECT_TRUE(reader.heard.contains("NameChanged Ausgewähltes Objekt: boden.bmp"))
        << reader.heard.join(" | ").toStdString();
    reader.heard.clear();
    click(20);
    // The whole list is compared, so a click that also announced an unchanged cell would fail.
    EXPECT_EQ(reader.heard, QStringList({ "NameChanged Feld 20: boden.bmp" }));

    reader.heard.clear();
    // After this action the next click places the player's start instead of the chosen tile, so
    // cell 20 keeps boden.bmp and gains the marker in its name. The marker sends a state change as
    // well, because it turns from invisible to visible.
    window->findChild<QAction*>("possetzen")->trigger();
    click(20);
    EXPECT_EQ(reader.heard,
        QStringList({ "NameChanged Feld 20: boden.bmp, Spielerstart", "NameChanged Spielerstart: Feld 20",
            "StateChanged Spielerstart: Feld 20" }));
    EXPECT_FALSE(named("Spielerstart: Feld 20")->state().invisible);
}

} // namespace
