#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "gamewindow.h"

namespace {

// The real window on the offscreen platform, with no data folder beside it.
class GameWindowTest : public testing::Test {
protected:
    game::GameWindow window { std::filesystem::path(testing::TempDir()) / "no-such-program-folder" };
};

TEST_F(GameWindowTest, TitleFixedSizeAndMenus)
{
    window.show();
    EXPECT_EQ(window.windowTitle(), "Knabbel");
    EXPECT_EQ(window.centralWidget()->size(), QSize(404, 351));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(window.windowIcon().isNull());

    const QList<QAction*> top = window.menuBar()->actions();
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

TEST_F(GameWindowTest, ArrowKeysReachTheRulesWhateverHasTheFocus)
{
    window.show();
    const std::vector<std::pair<int, std::string>> keys = { { Qt::Key_Left, "Links" }, { Qt::Key_Up, "Hoch" },
        { Qt::Key_Right, "Rechts" }, { Qt::Key_Down, "Runter" } };
    QWidget* targets[] = { window.centralWidget(), window.menuBar() };
    for (QWidget* target : targets) {
        for (const auto& [key, word] : keys) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(target, &press);
            EXPECT_EQ(window.form().Richtung, word);
        }
    }
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(window.centralWidget(), &letter);
    EXPECT_EQ(window.form().Richtung, "Runter");
}

TEST(GameWindow, SpielNeuFromTheMenuStartsTheTimersOfTheRules)
{
    const std::filesystem::path program = std::filesystem::path(testing::TempDir()) / "knabbel-window-test";
    std::filesystem::create_directories(program / "data");
    {
        std::ofstream level(program / "data" / "Level1.lvl", std::ios::binary);
        for (int i = 0; i < 120; ++i)
            level << "punkt.bmp\r\n";
        level << " 0 \r\n 5 \r\n";
    }
    game::GameWindow window(program);
    window.show();
    window.findChild<QAction*>("Spielneu")->trigger();

    std::vector<int> running;
    for (const QTimer* clock : window.findChildren<QTimer*>())
        if (clock->isActive())
            running.push_back(clock->interval());
    std::sort(running.begin(), running.end());
    EXPECT_EQ(running, (std::vector<int> { 300, 300, 1000 }));
    EXPECT_EQ(window.form().PunkteLEFT, "120");
    std::filesystem::remove_all(program);
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
