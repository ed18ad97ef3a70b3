/*
 * Runs the editor window against a temporary program folder and reads its state back as pixel
 * colours. The constructor writes the tiles and one level but opens no window, so a test can add
 * or change files before start() or startShown(). Clicks go through QTest to the view or a list,
 * and the colour helpers grab the view afterwards. Boxes that appear are collected by the
 * answerer, and a test must take them before TearDown checks that none is left.
 */
#pragma once

#include <QAction>
#include <QImage>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "common/levelwriter.h"
#include "editor/editorview.h"
#include "editor/editorwindow.h"
#include "editor/layout.h"
#include "tests/editor/boxanswerer.h"
#include "tests/support/tempfolder.h"

namespace editorwindowtest {

using editor::layout::px;

const QColor kDot(250, 200, 0);
const QColor kFloor(40, 160, 40);
const QColor kWall(0, 0, 128);

// The real window on the offscreen platform, on a data folder of one-colour
// bitmaps, so one pixel tells which picture is shown.
class EditorWindowTest : public testing::Test {
protected:
    EditorWindowTest()
        : data(program.path() / "data")
    {
        std::filesystem::create_directory(data);
        tile("punkt.bmp", kDot);
        tile("boden.bmp", kFloor);
        tile("wand.bmp", kWall);
        levelfile::TileNames names;
        // An all-wall level differs in each cell from the dot board the editor starts with, so a
        // load shows wherever a test samples.
        names.fill("wand.bmp");
        std::ofstream(data / "level1.lvl", std::ios::binary) << levelfile::levelFileBytes(names, 3, 4);
    }

    void tile(const std::string& name, const QColor& colour)
    {
        QImage image(32, 32, QImage::Format_RGB32);
        image.fill(colour);
        // BMP keeps the colour without loss, so tests can compare it exactly. A failed save leaves
        // this function before the colour is noted.
        ASSERT_TRUE(image.save(QString::fromStdString((data / name).string()), "BMP"));
        colours[QString::fromStdString(name)] = colour;
    }

    // The editor starts on the data folder as it is now.
    void start() { window = std::make_unique<editor::EditorWindow>(program.path()); }
    void startShown()
    {
        start();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Finds the control by object name at any depth; the result is null when no child has both
    // that name and type T.
    template<typename T> T* control(const char* name) const { return window->findChild<T*>(QLatin1String(name)); }
    QAction* menuItem(const char* name) const { return control<QAction>(name); }
    editor::EditorView* view() const { return static_cast<editor::EditorView*>(window->centralWidget()); }
    QListWidget* list(const char* name) const { return control<QListWidget>(name); }

    // The layout is in twips, so px() comes first; the 16 added afterwards is half of a 32-pixel
    // tile.
    static QPoint middleOf(int cell) { return { px(board::cellLeft(cell)) + 16, px(board::cellTop(cell)) + 16 }; }
    static void clickEntry(QListWidget* list, const QString& text)
    {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        // Stops on a missing or duplicate entry, before found[0] is used.
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        // Item rectangles are in viewport coordinates, so the click must go to the viewport, not
        // to the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
    }
    void clickCell(int cell) const { QTest::mouseClick(view(), Qt::LeftButton, {}, middleOf(cell)); }

    QColor shownAt(QPoint point) const { return view()->grab().toImage().pixelColor(point); }
    QColor cellColour(int cell) const { return shownAt(middleOf(cell)); }
    QColor previewColour() const
    {
        return shownAt({ px(editor::layout::kImage1.left) + 16, px(editor::layout::kImage1.top) + 16 });
    }

    // Every box a test meets it takes from the answerer and checks.
    void TearDown() override { EXPECT_EQ(boxes.takeSeen(), QStringList()); }

    TempFolder program;
    std::filesystem::path data;
    std::map<QString, QColor> colours;
    BoxAnswerer boxes;
    // Declared last, so the window is destroyed before the answerer and the folder it works on.
    std::unique_ptr<editor::EditorWindow> window;
};

} // namespace editorwindowtest
