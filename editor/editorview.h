#pragma once

#include <QWidget>

#include <functional>

#include "common/qt/paintedparts.h"

namespace editor {

class Form1;

// The client area of the editor window below its real controls: the cells,
// the lines, the labels, the preview and the two markers, drawn from the
// rules' state at their twip positions and in their stacking order. A screen
// reader hears of the chosen tile, the cells and the two markers as its parts.
class EditorView : public QWidget, public PaintedParts {
public:
    EditorView(const Form1& form, std::function<void(int)> cellClicked, QWidget* parent);

    QSize sizeHint() const override;
    // The cell a click at this point belongs to, -1 for none. The markers take
    // no clicks, so a click on a placed marker reaches the cell beneath it.
    int cellAt(QPoint point) const;
    int paintedPartCount() const override;
    PaintedPart paintedPart(int index) const override;

protected:
    // A tooltip on a cell a check marked says what its marks mean.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const Form1& form_;
    std::function<void(int)> cellClicked_;
    int pressedCell_ = -1;
};

} // namespace editor
