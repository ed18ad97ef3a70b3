#include "boardview.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include "form1.h"
#include "qtpictures.h"

namespace game {
namespace {

constexpr int kClientWidth = 6060;
constexpr int kClientHeight = 5265;

// Positions are held as floating values but are always whole twips.
int px(double twips) { return board::toPixels(static_cast<int>(twips)); }

QRect twipRect(double left, double top, int width, int height) { return { px(left), px(top), px(width), px(height) }; }

struct Caption {
    int left, top, width, height;
    Qt::Alignment alignment;
};

constexpr int kLabelHeight = 255;
constexpr Caption kLabel1 { 120, 120, 615, kLabelHeight, Qt::AlignLeft };
constexpr Caption kZeit { 480, 120, 615, kLabelHeight, Qt::AlignRight };
constexpr Caption kLabel2 { 1320, 120, 615, kLabelHeight, Qt::AlignLeft };
constexpr Caption kLevelCount { 1800, 120, 375, kLabelHeight, Qt::AlignRight };
constexpr Caption kLabel3 { 2400, 120, 1575, kLabelHeight, Qt::AlignLeft };
constexpr Caption kPunkteLeft { 3960, 120, 375, kLabelHeight, Qt::AlignRight };

QRect rectOf(const Caption& c) { return twipRect(c.left, c.top, c.width, c.height); }

// The status line across the whole client width: a caption's text may run
// past its label on either side, but never out of this band.
const QRect kStatusBand = twipRect(0, kLabel1.top, kClientWidth, kLabelHeight);

void drawCaption(QPainter& painter, const Caption& caption, const std::string& text)
{
    painter.drawText(rectOf(caption), static_cast<int>(caption.alignment | Qt::AlignTop | Qt::TextDontClip),
        QString::fromStdString(text));
}

void drawImage(QPainter& painter, const Image& image, const QRegion& dirty)
{
    if (!image.Visible || !image.Picture)
        return;
    const QPoint at(px(image.Left), px(image.Top));
    const QImage& pixels = imageOf(image.Picture);
    if (dirty.intersects(QRect(at, pixels.size())))
        painter.drawImage(at, pixels);
}

} // namespace

BoardView::BoardView(const Form1& form, QWidget* parent)
    : QWidget(parent)
    , form_(form)
    , shown_(snapshot())
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont small = font();
    small.setPixelSize(10);
    setFont(small);
}

QSize BoardView::sizeHint() const { return { px(kClientWidth), px(kClientHeight) }; }

BoardView::Snapshot BoardView::snapshot() const
{
    Snapshot now;
    for (int i = 0; i < board::kCells; ++i)
        now.cells[i] = form_.bild1[i].Picture.get();
    const auto shown = [](const Image& image) {
        return Shown { image.Picture.get(), image.Left, image.Top, image.Visible };
    };
    now.player = shown(form_.Typ);
    now.enemy = shown(form_.Image1);
    now.zeit = form_.Zeit;
    now.levelCount = form_.LevelCount;
    now.punkteLeft = form_.PunkteLEFT;
    return now;
}

void BoardView::refresh()
{
    const Snapshot now = snapshot();
    for (int i = 0; i < board::kCells; ++i)
        if (now.cells[i] != shown_.cells[i])
            update(twipRect(form_.bild1[i].Left, form_.bild1[i].Top, board::kCellSize, board::kCellSize));
    const auto figure = [this](const Shown& before, const Shown& after) {
        if (before == after)
            return;
        update(twipRect(before.left, before.top, board::kSpriteSize, board::kSpriteSize));
        update(twipRect(after.left, after.top, board::kSpriteSize, board::kSpriteSize));
    };
    figure(shown_.player, now.player);
    figure(shown_.enemy, now.enemy);
    if (now.zeit != shown_.zeit)
        update(rectOf(kZeit));
    if (now.levelCount != shown_.levelCount)
        update(rectOf(kLevelCount));
    if (now.punkteLeft != shown_.punkteLeft)
        update(rectOf(kPunkteLeft));
    shown_ = now;
}

void BoardView::paintEvent(QPaintEvent* event)
{
    // The region, not its bounding rectangle: two figures far apart must
    // not draw the whole board between them.
    const QRegion& dirty = event->region();
    QPainter painter(this);
    for (const QRect& part : dirty)
        painter.fillRect(part, palette().window());

    for (const Image& cell : form_.bild1)
        drawImage(painter, cell, dirty);
    drawImage(painter, form_.Typ, dirty);

    const QColor inactiveCaption(128, 128, 128);
    painter.setPen(inactiveCaption);
    painter.drawLine(0, 0, px(6240), 0);
    painter.drawRect(QRect(QPoint(px(120), px(360)), QPoint(px(5880), px(5160))));
    painter.setPen(Qt::white);
    painter.drawLine(0, px(10), px(6240), px(10));

    // Laying out text is the dearest part of a paint; a figure's step
    // below the status line needs none.
    if (dirty.intersects(kStatusBand)) {
        painter.setPen(palette().windowText().color());
        drawCaption(painter, kLabel1, "Zeit :");
        drawCaption(painter, kZeit, form_.Zeit);
        drawCaption(painter, kLabel2, "Level :");
        drawCaption(painter, kLevelCount, form_.LevelCount);
        drawCaption(painter, kLabel3, "verbleibende Punkte :");
        drawCaption(painter, kPunkteLeft, form_.PunkteLEFT);
    }

    drawImage(painter, form_.Image1, dirty);
}

} // namespace game
