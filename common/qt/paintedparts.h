#pragma once

#include <QAccessible>
#include <QRect>
#include <QRegion>
#include <QString>

#include <optional>

class QWidget;

// What a screen reader is told of one thing a widget paints itself rather
// than showing as a child widget: a cell, a caption, a figure.
struct PaintedPart {
    QAccessible::Role role = QAccessible::StaticText;
    QString name;
    QString description;
    // In the widget's coordinates.
    QRect rect;
    bool visible = true;
};

// A widget that paints such parts. Its accessible interface lists them after
// its child widgets, each asked for anew whenever a screen reader asks.
class PaintedParts {
public:
    virtual ~PaintedParts() = default;
    virtual int paintedPartCount() const = 0;
    virtual PaintedPart paintedPart(int index) const = 0;
};

namespace accessibility {

// Makes Qt's accessibility describe every PaintedParts widget by its parts.
// Each such widget calls it when made; more calls than one change nothing.
void describePaintedParts();

// Tells a listening screen reader of each part whose name, description or
// visibility changed since it was last told; nothing when none listens. A
// widget that knows where it changed names that region, and only the parts
// that stood in it are asked again.
void announceChangedParts(QWidget& widget);
void announceChangedParts(QWidget& widget, const QRegion& changed);

// "Feld 14: Wand": a board cell by its index and what it holds.
QString cellName(int index, const QString& holds);
// "Spieler: Feld 17", or the bare name while it stands on no cell.
QString figureName(const QString& who, std::optional<int> cell);
// "Zeile 2, Spalte 3", counted from 1, on a board of that many columns.
QString cellPlace(int index, int columns);

} // namespace accessibility
