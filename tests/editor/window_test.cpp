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

#include "editorview.h"
#include "editorwindow.h"
#include "layout.h"
#include "levelwriter.h"
#include "tempfolder.h"

namespace {

const QColor kDot(250, 200, 0);
const QColor kFloor(40, 160, 40);

// The real window on the offscreen platform, on a data folder of real bitmaps.
class EditorWindowTest : public testing::Test {
protected:
    EditorWindowTest()
    {
        const std::filesystem::path data = program.path() / "data";
        std::filesystem::create_directory(data);
        const auto tile = [&data](const char* name, const QColor& colour) {
            QImage image(32, 32, QImage::Format_RGB32);
            image.fill(colour);
            ASSERT_TRUE(image.save(QString::fromStdString((data / name).string()), "BMP"));
        };
        tile("punkt.bmp", kDot);
        tile("boden.bmp", kFloor);
        tile("wand.bmp", Qt::darkBlue);
        levelfile::TileNames names;
        names.fill("wand.bmp");
        std::ofstream(data / "level1.lvl", std::ios::binary) << levelfile::levelFileBytes(names, 3, 4);
        window = std::make_unique<editor::EditorWindow>(program.path());
    }

    template<typename T> T* control(const char* name) const { return window->findChild<T*>(QLatin1String(name)); }
    QAction* menuItem(const char* name) const { return control<QAction>(name); }
    editor::EditorView* view() const { return static_cast<editor::EditorView*>(window->centralWidget()); }
    static QPoint middleOf(int cell)
    {
        return { editor::layout::px(board::cellLeft(cell)) + 16, editor::layout::px(board::cellTop(cell)) + 16 };
    }

    TempFolder program;
    std::unique_ptr<editor::EditorWindow> window;
};

TEST_F(EditorWindowTest, HasTheTitleSizeMenusAndControlsOfTheEditor)
{
    ASSERT_TRUE(window->loaded());
    window->show();
    EXPECT_EQ(window->windowTitle(), "");
    EXPECT_EQ(window->centralWidget()->size(), QSize(529, 347));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(window->windowIcon().isNull());

    const std::vector<std::pair<QString, QStringList>> menus = { { "&Level", { "&Neu", "&Laden", "&Speichern" } },
        { "&Setzen", { "&Gegnerposition", "&Spielerposition" } }, { "&Optionen", { "&Gitter" } } };
    const QList<QAction*> top = window->menuBar()->actions();
    ASSERT_EQ(top.size(), static_cast<qsizetype>(menus.size()));
    for (std::size_t m = 0; m < menus.size(); ++m) {
        EXPECT_EQ(top[m]->text(), menus[m].first);
        ASSERT_NE(top[m]->menu(), nullptr);
        QStringList captions;
        for (const QAction* item : top[m]->menu()->actions())
            captions << item->text();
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

    auto* file1 = control<QListWidget>("File1");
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
    auto* file2 = control<QListWidget>("File2");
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
    // Cells are 33 pixels on a 32-pixel pitch: the higher index lies on top.
    EXPECT_EQ(view()->cellAt({ 39, 30 }), 0);
    EXPECT_EQ(view()->cellAt({ 40, 30 }), 1);
    EXPECT_EQ(view()->cellAt({ 30, 56 }), 12);
    // The name label covers the top pixel row of the first cells.
    EXPECT_EQ(view()->cellAt({ 20, 24 }), -1);
    EXPECT_EQ(view()->cellAt({ 20, 25 }), 0);
    EXPECT_EQ(view()->cellAt({ 400, 30 }), -1);
}

TEST_F(EditorWindowTest, UserCanPaintPlaceLoadAndToggleTheGridWithRealEvents)
{
    window->show();
    editor::Form1& form = window->form();
    auto* file1 = control<QListWidget>("File1");

    file1->setCurrentRow(0);
    EXPECT_EQ(form.AuswahlBild, "boden.bmp");
    QTest::mouseClick(view(), Qt::LeftButton, {}, middleOf(5));
    EXPECT_EQ(form.Feldbild[5], "boden.bmp");

    menuItem("possetzen")->trigger();
    QTest::mouseClick(view(), Qt::LeftButton, {}, middleOf(5));
    EXPECT_EQ(form.SpielerPos, 5);
    EXPECT_EQ(form.pos.Left, board::cellLeft(5));

    // The marker now covers the cell; the click still paints the cell.
    file1->setCurrentRow(2);
    QTest::mouseClick(view(), Qt::LeftButton, {}, middleOf(5));
    EXPECT_EQ(form.Feldbild[5], "wand.bmp");

    menuItem("Gitter")->trigger();
    EXPECT_TRUE(menuItem("Gitter")->isChecked());
    const QImage shown = view()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(middleOf(7)), kDot);
    EXPECT_EQ(shown.pixelColor(editor::layout::px(board::cellLeft(7)), editor::layout::px(board::cellTop(7)) + 10),
        QColor(Qt::black));

    menuItem("Levelladen")->trigger();
    auto* frame1 = control<QGroupBox>("Frame1");
    EXPECT_TRUE(frame1->isVisible());
    control<QListWidget>("File2")->setCurrentRow(0);
    EXPECT_EQ(control<QLineEdit>("Levelname")->text(), "level1.lvl");
    QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton);
    EXPECT_FALSE(frame1->isVisible());
    EXPECT_EQ(form.Feldbild[0], "wand.bmp");
    EXPECT_EQ(form.GegnerPos, 4);

    // Typing in the name box is what the next command uses.
    auto* levelname = control<QLineEdit>("Levelname");
    levelname->selectAll();
    QTest::keyClicks(levelname, "x.lvl");
    EXPECT_EQ(form.Levelname, "x.lvl");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
