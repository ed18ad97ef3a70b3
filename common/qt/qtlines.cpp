#include "common/qt/qtlines.h"

#include <QPainter>

#include "common/board.h"

namespace qtlines {

QColor inactiveCaption() { return { 128, 128, 128 }; }
QColor windowBackground() { return { 255, 255, 255 }; }

void drawTwipLine(QPainter& painter, int x1, int y1, int x2, int y2)
{
    painter.drawLine(board::toPixels(x1), board::toPixels(y1), board::toPixels(x2), board::toPixels(y2));
}

void drawTwipFrame(QPainter& painter, int left, int top, int right, int bottom)
{
    // Four lines, not drawRect: a rectangle's outline lies one pixel right
    // of and below its right and bottom edges.
    drawTwipLine(painter, left, top, right, top);
    drawTwipLine(painter, right, top, right, bottom);
    drawTwipLine(painter, left, bottom, right, bottom);
    drawTwipLine(painter, left, top, left, bottom);
}

void drawBorder(QPainter& painter, const QRect& bounds) { painter.drawRect(bounds.adjusted(0, 0, -1, -1)); }

} // namespace qtlines
