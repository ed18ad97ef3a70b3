#include <QAction>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

#include "editor/editorwindow.h"
#include "tests/support/tempfolder.h"

namespace {

const QColor kInactiveCaption(128, 128, 128);

// Every pixel of the image in this colour, as "x,y".
std::vector<std::string> pixelsOf(const QImage& image, const QColor& colour, const QRect& within)
{
    std::vector<std::string> found;
    const QRect area = within.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                found.push_back(std::to_string(x) + "," + std::to_string(y));
    return found;
}

// The outline of the rectangle between two corners, both included, as far
// as it lies within the area.
std::vector<std::string> outline(QPoint topLeft, QPoint bottomRight, const QRect& within)
{
    const QRect r(topLeft, bottomRight);
    std::vector<std::string> found;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (r.contains(x, y) && (x == r.left() || x == r.right() || y == r.top() || y == r.bottom()))
                found.push_back(std::to_string(x) + "," + std::to_string(y));
    return found;
}

// "" when both hold the same pixels, else the pixels only one of them holds.
std::string difference(const std::vector<std::string>& shown, const std::vector<std::string>& expected)
{
    std::string text;
    for (const std::string& pixel : shown)
        if (std::find(expected.begin(), expected.end(), pixel) == expected.end())
            text += " extra " + pixel;
    for (const std::string& pixel : expected)
        if (std::find(shown.begin(), shown.end(), pixel) == shown.end())
            text += " missing " + pixel;
    return text;
}

// The board frame and the preview frame stand on their twip rectangles:
// board x 8 to 392, y 24 to 344; preview x 488 to 520, y 312 to 344.
TEST(EditorFrames, StandOnTheirRectanglesNotOnePixelBeyond)
{
    TempFolder program;
    std::filesystem::create_directory(program.path() / "data");
    QImage dot(32, 32, QImage::Format_RGB32);
    dot.fill(QColor(250, 200, 0));
    ASSERT_TRUE(dot.save(QString::fromStdString((program.path() / "data" / "punkt.bmp").string()), "BMP"));
    editor::EditorWindow window(program.path());
    window.show();
    const QImage shot = window.centralWidget()->grab().toImage();

    // Below the separator rows and the name label, left of the palette's
    // label: their text has grey pixels too.
    const QRect belowLabel(0, 20, 400, shot.height() - 20);
    EXPECT_EQ(
        difference(pixelsOf(shot, kInactiveCaption, belowLabel), outline({ 8, 24 }, { 392, 344 }, belowLabel)), "");

    const QRect aroundPreview = QRect(480, 300, 50, 50).intersected(shot.rect());
    EXPECT_EQ(
        difference(pixelsOf(shot, Qt::black, aroundPreview), outline({ 488, 312 }, { 520, 344 }, aroundPreview)), "");
}

} // namespace
