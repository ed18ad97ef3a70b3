#include "demowindow.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

#include "qtpictures.h"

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
    const QRect source(0, 0, std::min(size, pixels.width()), std::min(size, pixels.height()));
    painter.drawImage(QPoint(board::toPixels(image.Left), board::toPixels(image.Top)), pixels, source);
}

} // namespace

DemoWindow::DemoWindow(Platform platform, QWidget* parent)
    : QWidget(parent)
    , form_(platform)
{
    setWindowTitle(qt(Form1::kCaption));
    // The sprite on its grass, as the demo's menu entry shows it.
    setWindowIcon(QIcon(QStringLiteral(":/pictures/typ.bmp")));
    resize(board::toPixels(layout::kClientWidth), board::toPixels(layout::kClientHeight));

    QFont small = font();
    small.setPixelSize(10);
    for (const layout::Button& pad : layout::kButtons) {
        auto* button = new QPushButton(qt(pad.caption), this);
        button->setObjectName(qt(pad.name));
        button->setFont(small);
        button->setGeometry(board::toPixels(pad.left), board::toPixels(pad.top), board::toPixels(pad.width),
            board::toPixels(pad.height));
    }
}

std::optional<int> DemoWindow::load() { return form_.Form_Load(); }

void DemoWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
    // Nearest-neighbour on high-dpi screens keeps the pixel art crisp.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const Image& cell : form_.bild1)
        drawImage(painter, cell, board::kCellSize);
    drawImage(painter, form_.Typ, board::kSpriteSize);
}

} // namespace kacheldemo
