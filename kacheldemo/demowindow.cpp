/*
 * Paints the demo's tiles and sprite straight onto one widget and describes the same areas to
 * screen readers, while the direction pad is made of real child buttons. Both views read the
 * pictures and twip positions held in form_ and convert them to pixels on use, so they agree
 * without a copy to keep in step. The pictures of the cells arrive only with load().
 */
#include "kacheldemo/demowindow.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

#include "common/qt/qtpictures.h"

namespace kacheldemo {
namespace {

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Shows a picture unscaled from the control's top-left corner, cut off at the
// control's edge.
void drawImage(QPainter& painter, const Image& image, int controlSize)
{
    const QImage& pixels = imageOf(image.Picture);
    if (pixels.isNull())
        return;
    const int size = board::toPixels(controlSize);
    // The smaller of control and picture on each axis: a 20 pixel wide picture in a 32 pixel
    // control gives a source 20 wide, a 40 pixel one is cut to 32.
    const QRect source(0, 0, std::min(size, pixels.width()), std::min(size, pixels.height()));
    painter.drawImage(QPoint(board::toPixels(image.Left), board::toPixels(image.Top)), pixels, source);
}

QRect controlRect(const Image& image, int controlSize)
{
    return { board::toPixels(image.Left), board::toPixels(image.Top), board::toPixels(controlSize),
        board::toPixels(controlSize) };
}

// "Beton" for beton.bmp: the tile's file name is the terrain's.
QString terrainOf(const Image& cell)
{
    // A cell has no picture until Form_Load() has reached it.
    if (!cell.Picture)
        return QStringLiteral("leer");
    QString word = QString::fromStdU16String(cell.Picture->source().stem().u16string());
    // word[0] needs at least one character.
    if (!word.isEmpty())
        word[0] = word[0].toUpper();
    return word;
}

} // namespace

DemoWindow::DemoWindow(Platform platform, QWidget* parent)
    : QWidget(parent)
    , form_(platform)
{
    setWindowTitle(qt(Form1::kCaption));
    accessibility::describePaintedParts();
    resize(board::toPixels(layout::kClientWidth), board::toPixels(layout::kClientHeight));

    QFont small = font();
    small.setPixelSize(10);
    for (const layout::Button& pad : layout::kButtons) {
        // The window is the button's parent and deletes it.
        auto* button = new QPushButton(qt(pad.caption), this);
        button->setObjectName(qt(pad.name));
        button->setAccessibleName(qt(pad.spoken));
        button->setAccessibleDescription(QStringLiteral("ohne Wirkung"));
        button->setFont(small);
        // Enter presses it while it has the focus, as Space does; outside a dialog Qt's buttons ignore Enter.
        button->setAutoDefault(true);
        button->setGeometry(board::toPixels(pad.left), board::toPixels(pad.top), board::toPixels(pad.width),
            board::toPixels(pad.height));
    }
}

// A status means loading stopped at the first tile that failed: cells before it keep their
// pictures, the rest stay empty.
std::optional<int> DemoWindow::load() { return form_.Form_Load(); }

// Parts 0 to 15 are the cells and part 16 is the sprite; paintedPart() depends on this order and
// takes no other index.
int DemoWindow::paintedPartCount() const { return layout::kCells + 1; }

PaintedPart DemoWindow::paintedPart(int index) const
{
    if (index == layout::kCells)
        return { QAccessible::Graphic, accessibility::figureName(QStringLiteral("Figur"), layout::kSpriteCell), {},
            controlRect(form_.Typ, board::kSpriteSize), form_.Typ.Picture != nullptr };
    const Image& cell = form_.bild1[static_cast<std::size_t>(index)];
    return { QAccessible::Cell, accessibility::cellName(index, terrainOf(cell)),
        accessibility::cellPlace(index, layout::kColumns), controlRect(cell, board::kCellSize) };
}

void DemoWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
    // Nearest-neighbour on high-dpi screens keeps the pixel art crisp.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const Image& cell : form_.bild1)
        drawImage(painter, cell, board::kCellSize);
    // Drawn last, because it lies over cell 3 and would otherwise be covered by that tile.
    drawImage(painter, form_.Typ, board::kSpriteSize);
}

} // namespace kacheldemo
