#include "game/boardview.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include "common/qt/qtlines.h"
#include "common/qt/qtpictures.h"
#include "game/boardparts.h"
#include "game/form1.h"

namespace game {
namespace {

constexpr int kClientWidth = 6060;
constexpr int kClientHeight = 5265;
// The separator under the menu bar and the frame around the cells.
constexpr int kLinesRight = 6240;
constexpr int kSeparatorLowerTop = 10;
constexpr int kFrameRight = board::kOriginLeft + board::kColumns * board::kStep;
constexpr int kFrameBottom = board::kOriginTop + board::kRows * board::kStep;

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

QRect cellRect(const Image& cell) { return twipRect(cell.Left, cell.Top, board::kCellSize, board::kCellSize); }

// A cell shows its picture unscaled from its corner, cut to its own square.
void drawCell(QPainter& painter, const Image& cell, const QRegion& dirty)
{
    const QRect bounds = cellRect(cell);
    if (!cell.Picture || !dirty.intersects(bounds))
        return;
    painter.save();
    painter.setClipRect(bounds);
    painter.drawImage(bounds.topLeft(), imageOf(cell.Picture));
    painter.restore();
}

// A figure's picture is drawn whole, however large.
void drawFigure(QPainter& painter, const Image& figure, const QRegion& dirty)
{
    if (!figure.Visible || !figure.Picture)
        return;
    const QPoint at(px(figure.Left), px(figure.Top));
    const QImage& pixels = imageOf(figure.Picture);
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
    accessibility::describePaintedParts();
    setAccessibleName(QStringLiteral("Spielfeld"));
    setAccessibleDescription(QStringLiteral("12 mal 10 Felder; die Pfeiltasten lenken den Spieler"));
}

QSize BoardView::sizeHint() const { return { px(kClientWidth), px(kClientHeight) }; }

BoardView::Snapshot BoardView::snapshot() const
{
    Snapshot now;
    for (int i = 0; i < board::kCells; ++i)
        now.cells[i] = form_.bild1[i].Picture;
    const auto shown = [](const Image& image) { return Shown { image.Picture, image.Left, image.Top, image.Visible }; };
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
    // What changed, for the screen reader to look at too.
    QRegion changed;
    const auto repaint = [this, &changed](const QRect& area) {
        update(area);
        changed += area;
    };
    for (int i = 0; i < board::kCells; ++i)
        if (now.cells[i] != shown_.cells[i])
            repaint(cellRect(form_.bild1[i]));
    // All that the figure's picture covers, which may be more than its square.
    const auto covered = [](const Shown& figure) {
        const QRect square = twipRect(figure.left, figure.top, board::kSpriteSize, board::kSpriteSize);
        return square.united(QRect(square.topLeft(), imageOf(figure.picture).size()));
    };
    const auto figure = [&repaint, &covered](const Shown& before, const Shown& after) {
        if (before == after)
            return;
        repaint(covered(before));
        repaint(covered(after));
    };
    figure(shown_.player, now.player);
    figure(shown_.enemy, now.enemy);
    if (now.zeit != shown_.zeit)
        repaint(rectOf(kZeit));
    if (now.levelCount != shown_.levelCount)
        repaint(rectOf(kLevelCount));
    if (now.punkteLeft != shown_.punkteLeft)
        repaint(rectOf(kPunkteLeft));
    shown_ = now;
    accessibility::announceChangedParts(*this, changed);
}

namespace {

// The parts in the order a screen reader meets them: the status line, the
// cells row by row, then the figures over them.
constexpr int kStatusParts = 3;
constexpr int kFirstCellPart = kStatusParts;
constexpr int kPlayerPart = kFirstCellPart + board::kCells;
constexpr int kEnemyPart = kPlayerPart + 1;

} // namespace

int BoardView::paintedPartCount() const { return kEnemyPart + 1; }

PaintedPart BoardView::paintedPart(int index) const
{
    const auto caption = [](const Caption& label, const Caption& value, const QString& name) {
        return PaintedPart { QAccessible::StaticText, name, {}, rectOf(label).united(rectOf(value)) };
    };
    const auto figure = [](const Image& image, const QString& name) {
        const QRect square = twipRect(image.Left, image.Top, board::kSpriteSize, board::kSpriteSize);
        return PaintedPart { QAccessible::Graphic, name, {}, square, cellUnder(image).has_value() };
    };
    switch (index) {
    case 0:
        return caption(kLabel1, kZeit, clockPartName(form_));
    case 1:
        return caption(kLabel2, kLevelCount, levelPartName(form_));
    case 2:
        return caption(kLabel3, kPunkteLeft, dotsPartName(form_));
    case kPlayerPart:
        return figure(form_.Typ, playerPartName(form_));
    case kEnemyPart:
        return figure(form_.Image1, enemyPartName(form_));
    default:
        const int cell = index - kFirstCellPart;
        return { QAccessible::Cell, cellPartName(form_, cell), accessibility::cellPlace(cell, board::kColumns),
            cellRect(form_.bild1[static_cast<std::size_t>(cell)]) };
    }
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
        drawCell(painter, cell, dirty);
    drawFigure(painter, form_.Typ, dirty);

    painter.setPen(qtlines::inactiveCaption());
    qtlines::drawTwipLine(painter, 0, 0, kLinesRight, 0);
    qtlines::drawTwipFrame(painter, board::kOriginLeft, board::kOriginTop, kFrameRight, kFrameBottom);
    painter.setPen(qtlines::windowBackground());
    qtlines::drawTwipLine(painter, 0, kSeparatorLowerTop, kLinesRight, kSeparatorLowerTop);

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

    drawFigure(painter, form_.Image1, dirty);
}

} // namespace game
