/*
 * Checks that the menus of the game and the editor can be worked from the keyboard. The fixture
 * builds both windows over one temporary program folder, and the tests walk the actions of each
 * menu bar. The first test only reads captions, while the others show a window, send it keys and
 * look at which popup Qt reports as open. Popups and modal boxes are state of the whole
 * application, so each step has to close what it opened before the next one starts.
 */
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

#include <gtest/gtest.h>

#include "editor/editorwindow.h"
#include "game/gamewindow.h"
#include "tests/support/tempfolder.h"

namespace {

// The letter after the "&" of a caption, 0 for none.
QChar letterOf(const QAction& action)
{
    const QString text = action.text();
    const qsizetype mark = text.indexOf(QLatin1Char('&'));
    return mark >= 0 && mark + 1 < text.size() ? text.at(mark + 1).toUpper() : QChar();
}

// The key of a letter from A to Z, 0 for any other.
Qt::Key keyOf(QChar letter)
{
    // Qt numbers Key_A to Key_Z in a row, so I, 8 places after A, becomes Key_A + 8 = Key_I. An
    // umlaut falls outside the range and gives 0, which callers must check for.
    return letter >= QLatin1Char('A') && letter <= QLatin1Char('Z')
        ? static_cast<Qt::Key>(Qt::Key_A + (letter.unicode() - 'A'))
        : Qt::Key(0);
}

// Both windows on a temporary program folder, shown and active, so their
// shortcuts are live.
class MenuKeys : public testing::Test {
protected:
    // The data folder and its one picture are written before the windows are made, so they are
    // there whenever a window first looks.
    MenuKeys()
    {
        const std::filesystem::path data = program.path() / "data";
        std::filesystem::create_directory(data);
        QImage dot(32, 32, QImage::Format_RGB32);
        dot.fill(Qt::yellow);
        dot.save(QString::fromStdString((data / "punkt.bmp").string()), "BMP");
        game = std::make_unique<game::GameWindow>(program.path());
        editor = std::make_unique<editor::EditorWindow>(program.path());
    }
    // Waits until the window is active, since a key sent earlier might not reach its shortcuts. A
    // timeout is recorded as a failure but does not end the test.
    QMainWindow& shown(QMainWindow& window) const
    {
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        return window;
    }
    std::vector<QMainWindow*> windows() const { return { game.get(), editor.get() }; }

    // Declared before the windows so that it is destroyed after them; the folder outlives both.
    TempFolder program;
    std::unique_ptr<game::GameWindow> game;
    std::unique_ptr<editor::EditorWindow> editor;
};

TEST_F(MenuKeys, EveryMenuAndItemHasALetterOfItsOwnAmongItsNeighbours)
{
    for (QMainWindow* window : windows()) {
        // One level is the bar itself, the others are the menus hanging directly from it. A letter
        // may come back on another level, but not within one.
        std::vector<QList<QAction*>> levels { window->menuBar()->actions() };
        for (const QAction* top : window->menuBar()->actions())
            if (top->menu())
                levels.push_back(top->menu()->actions());
        for (const QList<QAction*>& level : levels) {
            QString letters;
            for (const QAction* action : level) {
                const QChar letter = letterOf(*action);
                // A caption without a letter fails here, as a separator's empty text would.
                EXPECT_TRUE(letter.isLetter()) << action->text().toStdString();
                EXPECT_FALSE(letters.contains(letter)) << action->text().toStdString();
                letters += letter;
            }
        }
    }
}

TEST_F(MenuKeys, AltAndTheLetterOpensEachMenu)
{
    for (QMainWindow* window : windows()) {
        shown(*window);
        for (QAction* top : window->menuBar()->actions()) {
            QMenu* menu = top->menu();
            // An entry of the bar without a menu opens no popup, so there is nothing to compare.
            if (!menu)
                continue;
            const Qt::Key key = keyOf(letterOf(*top));
            if (key == 0) {
                ADD_FAILURE() << "no letter for " << top->text().toStdString();
                continue;
            }
            QTest::keyClick(window, key, Qt::AltModifier);
            EXPECT_EQ(QApplication::activePopupWidget(), menu) << top->text().toStdString();
            // An open menu would take the next Alt key itself, so it is closed before the next
            // entry is tried.
            QTest::keyClick(menu, Qt::Key_Escape);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        }
    }
}

TEST_F(MenuKeys, AltIChoosesTheGamesInfo)
{
    shown(*game);
    QAction* info = game->findChild<QAction*>(QStringLiteral("Info"));
    ASSERT_NE(info, nullptr);
    const QSignalSpy chosen(info, &QAction::triggered);
    // Info shows a box; it is closed as soon as it is up.
    QTimer::singleShot(0, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    // The timer is armed before this call because a modal box runs its own event loop and holds
    // the call until it is closed.
    QTest::keyClick(game.get(), Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(chosen.count(), 1);
}

TEST_F(MenuKeys, F10OpensTheFirstMenuAndItsLettersChooseItems)
{
    for (QMainWindow* window : windows()) {
        shown(*window);
        QTest::keyClick(window, Qt::Key_F10);
        EXPECT_EQ(QApplication::activePopupWidget(), window->menuBar()->actions().front()->menu());
        if (QWidget* popup = QApplication::activePopupWidget())
            QTest::keyClick(popup, Qt::Key_Escape);
    }
    shown(*editor);
    QAction* gitter = editor->findChild<QAction*>(QStringLiteral("Gitter"));
    ASSERT_NE(gitter, nullptr);
    QTest::keyClick(editor.get(), Qt::Key_O, Qt::AltModifier);
    // The next key is sent to the popup, so the test has to stop if none opened.
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_G);
    EXPECT_TRUE(gitter->isChecked());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

} // namespace
