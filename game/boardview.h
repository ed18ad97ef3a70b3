#pragma once

#include <QWidget>

#include <array>
#include <string>

#include "common/board.h"
#include "common/picture.h"
#include "common/qt/paintedparts.h"

namespace game {

class Form1;

// The client area of the game window: status line, frame, cells and figures,
// drawn from the rules' state at their twip positions. A screen reader hears
// of the three status captions, the cells and the two figures as its parts.
class BoardView : public QWidget, public PaintedParts {
public:
    BoardView(const Form1& form, QWidget* parent);

    // Asks for a repaint of what differs from the last picture shown, and
    // tells a screen reader what changed.
    void refresh();

    QSize sizeHint() const override;
    int paintedPartCount() const override;
    PaintedPart paintedPart(int index) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The pictures are held, not only pointed to: a picture freed after the
    // snapshot could give its address to the next one loaded.
    struct Shown {
        PicturePtr picture;
        double left = 0;
        double top = 0;
        bool visible = false;
        bool operator==(const Shown&) const = default;
    };
    struct Snapshot {
        std::array<PicturePtr, board::kCells> cells {};
        Shown player;
        Shown enemy;
        std::string zeit, levelCount, punkteLeft;
    };
    Snapshot snapshot() const;

    const Form1& form_;
    Snapshot shown_;
};

} // namespace game
