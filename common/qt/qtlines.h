#pragma once

#include <QColor>
#include <QRect>

class QPainter;

// The lines of the game's and the editor's windows, drawn as the classic
// line controls draw them: one pixel wide, both ends included, in the
// system colours of the classic scheme.
namespace qtlines {

// System colour 3, the board frame and the upper separator row.
QColor inactiveCaption();
// System colour 5, the lower separator row.
QColor windowBackground();

// A line between two points given in twips, both end pixels drawn.
void drawTwipLine(QPainter& painter, int x1, int y1, int x2, int y2);
// The four lines through the corners (left, top) and (right, bottom), in
// twips: on those pixel rows and columns, not one past them.
void drawTwipFrame(QPainter& painter, int left, int top, int right, int bottom);
// A single-line border on the outermost pixels of a control's bounds.
void drawBorder(QPainter& painter, const QRect& bounds);

} // namespace qtlines
