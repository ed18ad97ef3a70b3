#pragma once

#include <QMargins>
#include <QWidget>

class QAbstractButton;

// The frame a window draws itself where the compositor leaves that to the
// program, as Wayland compositors may: a single-line border and a title bar
// with the window's icon, its whole caption and a close button, in the caption
// colours of the classic scheme (the active window's title bar dark blue). The
// window's own widgets move inwards by the frame's width, so the window is as
// large as it says it is; a press on the title bar lets the compositor move
// the window. It offers no way to minimize, maximize or resize the window.
class WindowFrame : public QWidget {
    Q_OBJECT

public:
    // Frames a window that is not shown yet: the compositor is asked to draw
    // no frame of its own. The frame is the window's child.
    static WindowFrame& frame(QWidget& window);

    // What the frame takes from each side of the window.
    QMargins margins() const { return margins_; }
    QAbstractButton& closeButton() const { return *close_; }
    // The part of the title bar the caption is written in.
    QRect captionRect() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    explicit WindowFrame(QWidget& window);
    // Covers the window, but takes events and paints only on the frame itself.
    void fit();
    QRect titleBar() const;
    bool showsIcon() const;

    QMargins margins_;
    QAbstractButton* close_;
};
