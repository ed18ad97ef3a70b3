#include "editor/editorview.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <array>

#include "checker/boardpicture.h"
#include "checker/wording.h"
#include "common/qt/qtlines.h"
#include "common/qt/qtpictures.h"
#include "editor/form1.h"
#include "editor/layout.h"

namespace editor {
namespace {

using layout::px;

QRect cellRect(const Image& image, int size) { return { px(image.Left), px(image.Top), px(size), px(size) }; }

// Unscaled from the control's top-left corner, cut to the control's size.
void drawImage(QPainter& painter, const Image& image, int size)
{
    const QImage& pixels = imageOf(image.Picture);
    if (pixels.isNull())
        return;
    const QRect bounds = cellRect(image, size);
    painter.save();
    painter.setClipRect(bounds);
    painter.drawImage(bounds.topLeft(), pixels);
    painter.restore();
}

void drawLabel(QPainter& painter, const layout::Box& box, const QString& caption)
{
    painter.drawText(layout::rect(box), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, caption);
}

// The marks of a check over the tiles: a red shade where the bots were
// caught, the deeper the more often, and a yellow outline around each cell
// that is wrong (a dot never reached, a faulty start), over the markers too.
const QColor kCaughtShade(230, 20, 20);
constexpr std::array<int, 4> kShadeAlpha { 0, 70, 120, 170 };
const QColor kOutline(255, 224, 0);
constexpr int kOutlineWidth = 2;

QRect tileRect(const Image& cell) { return cellRect(cell, board::kSpriteSize); }

void shadeCaughtCells(QPainter& painter, const Form1& form)
{
    for (int i = 0; i < board::kCells; ++i) {
        const int heat = form.checkMarks.heat[static_cast<std::size_t>(i)];
        if (heat <= 0)
            continue;
        QColor shade = kCaughtShade;
        shade.setAlpha(kShadeAlpha[static_cast<std::size_t>(std::min(heat, 3))]);
        painter.fillRect(tileRect(form.bild1[static_cast<std::size_t>(i)]), shade);
    }
}

void outlineCells(QPainter& painter, const Form1& form)
{
    const auto outline = [&](int cell) {
        if (!board::onBoard(cell))
            return;
        const QRect tile = tileRect(form.bild1[static_cast<std::size_t>(cell)]);
        // Drawn inside the tile, so the neighbours keep their own edge.
        const QRect inner = tile.adjusted(kOutlineWidth / 2, kOutlineWidth / 2, -kOutlineWidth / 2, -kOutlineWidth / 2);
        painter.setPen(QPen(kOutline, kOutlineWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(inner);
    };
    for (const int cell : form.checkMarks.unreachableDots)
        outline(cell);
    for (const int cell : form.checkMarks.faultyStarts)
        outline(cell);
}

} // namespace

EditorView::EditorView(const Form1& form, std::function<void(int)> cellClicked, QWidget* parent)
    : QWidget(parent)
    , form_(form)
    , cellClicked_(std::move(cellClicked))
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The narrow 8-point sans serif such forms were laid out for; the name
    // label ends where the name box begins. The controls on the view take it too.
    QFont small = font();
    small.setFamilies({ QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
        QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans") });
    small.setStyleHint(QFont::SansSerif);
    small.setPixelSize(11);
    setFont(small);
    accessibility::describePaintedParts();
    setAccessibleName(QStringLiteral("Levelfeld"));
    setAccessibleDescription(QStringLiteral("12 mal 10 Felder; ein Klick malt das ausgewählte Objekt"));
}

QSize EditorView::sizeHint() const { return { px(layout::kClientWidth), px(layout::kClientHeight) }; }

int EditorView::cellAt(QPoint point) const
{
    // The name label lies above the top row of cells where the two overlap.
    if (layout::rect(layout::kLabel2).contains(point))
        return -1;
    // Where two cells overlap, the one with the higher index lies on top.
    for (int i = board::kCells - 1; i >= 0; --i)
        if (cellRect(form_.bild1[i], board::kCellSize).contains(point))
            return i;
    return -1;
}

namespace {

// The parts in the order a screen reader meets them: the chosen tile, the
// cells row by row, then the markers over them.
constexpr int kFirstCellPart = 1;
constexpr int kPlayerMarkerPart = kFirstCellPart + board::kCells;
constexpr int kEnemyMarkerPart = kPlayerMarkerPart + 1;

// What a check marked on the cell, one line a mark, in the words of the
// legend of the checker's board picture.
QStringList markWords(const CheckMarks& marks, int cell)
{
    const auto has
        = [cell](const std::vector<int>& cells) { return std::find(cells.begin(), cells.end(), cell) != cells.end(); };
    QStringList words;
    if (has(marks.unreachableDots))
        words << QStringLiteral("Punkt, den der Spieler nie erreicht");
    if (has(marks.faultyStarts))
        words << QStringLiteral("falscher Start");
    const auto at = static_cast<std::size_t>(cell);
    if (const int heat = marks.heat[at]; heat > 0)
        words << QString::fromStdString(
            checker::heatMeaning(heat) + " (" + checker::counted(marks.catches[at], "Fang", "Fänge") + ")");
    return words;
}

PaintedPart markerPart(const Image& marker, const QString& what)
{
    const std::optional<int> cell = board::cellAt(marker.Left, marker.Top);
    return { QAccessible::Graphic, accessibility::figureName(what, cell), {}, cellRect(marker, board::kSpriteSize),
        cell.has_value() };
}

} // namespace

int EditorView::paintedPartCount() const { return kEnemyMarkerPart + 1; }

PaintedPart EditorView::paintedPart(int index) const
{
    if (index == 0) {
        const QString chosen
            = form_.AuswahlBild.empty() ? QStringLiteral("keines") : QString::fromStdString(form_.AuswahlBild);
        return { QAccessible::Graphic, QStringLiteral("Ausgewähltes Objekt: ") + chosen, {},
            layout::rect(layout::kLabel1).united(layout::rect(layout::kImage1)) };
    }
    if (index == kPlayerMarkerPart)
        return markerPart(form_.pos, QStringLiteral("Spielerstart"));
    if (index == kEnemyMarkerPart)
        return markerPart(form_.Geg, QStringLiteral("Gegnerstart"));
    const int cell = index - kFirstCellPart;
    QString holds = QString::fromStdString(form_.Feldbild[static_cast<std::size_t>(cell)]);
    if (board::cellAt(form_.pos.Left, form_.pos.Top) == cell)
        holds += QStringLiteral(", Spielerstart");
    if (board::cellAt(form_.Geg.Left, form_.Geg.Top) == cell)
        holds += QStringLiteral(", Gegnerstart");
    for (const QString& mark : markWords(form_.checkMarks, cell))
        holds += QStringLiteral(", ") + mark;
    return { QAccessible::Cell, accessibility::cellName(cell, holds), accessibility::cellPlace(cell, board::kColumns),
        cellRect(form_.bild1[static_cast<std::size_t>(cell)], board::kCellSize) };
}

bool EditorView::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    // The legend of the marks, at hand while they are on the board.
    const auto* help = static_cast<QHelpEvent*>(event);
    const int cell = cellAt(help->pos());
    const QStringList marks = cell >= 0 ? markWords(form_.checkMarks, cell) : QStringList();
    if (marks.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), marks.join(QLatin1Char('\n')), this,
            cellRect(form_.bild1[static_cast<std::size_t>(cell)], board::kCellSize));
    }
    return true;
}

void EditorView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressedCell_ = cellAt(event->position().toPoint());
}

void EditorView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A click is press and release on the same cell.
    const int cell = cellAt(event->position().toPoint());
    const int pressed = pressedCell_;
    pressedCell_ = -1;
    if (cell >= 0 && cell == pressed && cellClicked_)
        cellClicked_(cell);
}

void EditorView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click, which Qt would pass on as a press:
    // its release is no click of its own, or a start just placed would be
    // painted over at once.
    if (event->button() == Qt::LeftButton)
        pressedCell_ = -1;
}

void EditorView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setClipRect(event->rect());
    // Tiles are pixel art: scaled on a high-dpi screen, they stay crisp.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.fillRect(event->rect(), palette().window());

    // Bottom of the stack first: the cells, the higher index over the lower.
    painter.setPen(Qt::black);
    for (const Image& cell : form_.bild1) {
        drawImage(painter, cell, board::kCellSize);
        if (cell.BorderStyle != 0)
            qtlines::drawBorder(painter, cellRect(cell, board::kCellSize));
    }

    shadeCaughtCells(painter, form_);

    painter.setPen(qtlines::inactiveCaption());
    qtlines::drawTwipLine(painter, 0, 0, layout::kSeparatorRight, 0);
    painter.setPen(qtlines::windowBackground());
    qtlines::drawTwipLine(painter, 0, layout::kSeparatorLowerTop, layout::kSeparatorRight, layout::kSeparatorLowerTop);
    painter.setPen(qtlines::inactiveCaption());
    qtlines::drawTwipFrame(painter, board::kOriginLeft, board::kOriginTop, layout::kBoardRight, layout::kBoardBottom);

    drawImage(painter, form_.Image1, layout::kImage1.width);
    painter.setPen(palette().windowText().color());
    qtlines::drawTwipFrame(
        painter, layout::kImage1.left, layout::kImage1.top, layout::kPreviewRight, layout::kPreviewBottom);

    drawLabel(painter, layout::kLabel1, QStringLiteral("Ausgewähltes Objekt :"));
    drawImage(painter, form_.pos, board::kSpriteSize);
    drawLabel(painter, layout::kLabel2, QStringLiteral("Levelname :"));
    drawImage(painter, form_.Geg, board::kSpriteSize);
    outlineCells(painter, form_);
}

} // namespace editor
