#include "common/qt/windowframe.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>

#include "common/qt/boxsizes.h"
#include "common/qt/qtlines.h"

namespace {

// The classic scheme's colours, by their system colour numbers.
const QColor kActiveCaption(0, 0, 128); // 2
const QColor kWindowFrame(0, 0, 0); // 6
const QColor kCaptionText(255, 255, 255); // 9
const QColor kButtonFace(192, 192, 192); // 15
const QColor kButtonShadow(128, 128, 128); // 16
const QColor kInactiveCaptionText(192, 192, 192); // 19
const QColor kButtonHighlight(255, 255, 255); // 20

// The classic title bar at 96 dots per inch: 18 pixels, its buttons 16 by 14
// two pixels in from its edge; taller when the caption's font needs it.
constexpr int kBorder = 1;
constexpr int kLeastTitleHeight = 18;
constexpr int kButtonInset = 2;
constexpr int kIconSize = 16;

int titleHeight() { return std::max(kLeastTitleHeight, QFontMetrics(captionFont()).height() + 2 * kButtonInset); }

// A raised button face with a cross, sunk while it is held down.
class CloseButton : public QAbstractButton {
public:
    explicit CloseButton(QWidget* parent)
        : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("Schliessen"));
        setAccessibleName(QStringLiteral("Schließen"));
        setToolTip(QStringLiteral("Schließen"));
        // A title bar's button takes no focus away from the window's controls.
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect face = rect();
        painter.fillRect(face, kButtonFace);
        const bool down = isDown();
        // Outer and inner edge, lit from the top left; swapped while pressed.
        const auto edge = [&](const QRect& box, const QColor& lit, const QColor& shaded) {
            painter.setPen(down ? shaded : lit);
            painter.drawLine(box.topLeft(), box.topRight());
            painter.drawLine(box.topLeft(), box.bottomLeft());
            painter.setPen(down ? lit : shaded);
            painter.drawLine(box.bottomLeft(), box.bottomRight());
            painter.drawLine(box.topRight(), box.bottomRight());
        };
        edge(face, kButtonHighlight, kWindowFrame);
        edge(face.adjusted(1, 1, -1, -1), kButtonFace, kButtonShadow);

        // A cross two pixels thick, a little wider than high, in the middle.
        const int high = std::max(3, face.height() / 2);
        const int wide = high + 1;
        const QPoint corner((face.width() - wide) / 2 + (down ? 1 : 0), (face.height() - high) / 2 + (down ? 1 : 0));
        painter.setPen(kWindowFrame);
        for (int x = 0; x < 2; ++x) {
            painter.drawLine(corner + QPoint(x, 0), corner + QPoint(x + wide - 2, high - 1));
            painter.drawLine(corner + QPoint(x, high - 1), corner + QPoint(x + wide - 2, 0));
        }
    }
};

} // namespace

WindowFrame& WindowFrame::frame(QWidget& window)
{
    // The compositor would otherwise be asked for a frame as well; on Wayland
    // the platform reads this flag when it makes the window's surface.
    const Qt::WindowFlags flags = window.windowFlags() | Qt::FramelessWindowHint;
    window.overrideWindowFlags(flags);
    if (QWindow* handle = window.windowHandle())
        handle->setFlags(flags);

    auto* frame = new WindowFrame(window);
    window.setContentsMargins(window.contentsMargins() + frame->margins_);
    // A window of fixed size takes its new size from its layout, before it is shown.
    if (QLayout* layout = window.layout())
        layout->activate();
    frame->fit();
    // A child made while its window is being shown stays hidden unless told.
    frame->show();
    return *frame;
}

WindowFrame::WindowFrame(QWidget& window)
    : QWidget(&window)
    , margins_(kBorder, kBorder + titleHeight(), kBorder, kBorder)
    , close_(new CloseButton(this))
{
    setObjectName(QStringLiteral("WindowFrame"));
    setAccessibleName(window.windowTitle());
    connect(close_, &QAbstractButton::clicked, &window, &QWidget::close);
    window.installEventFilter(this);
}

QRect WindowFrame::titleBar() const { return { kBorder, kBorder, width() - 2 * kBorder, margins_.top() - kBorder }; }

bool WindowFrame::showsIcon() const { return window()->windowType() != Qt::Dialog; }

QRect WindowFrame::captionRect() const
{
    const QRect bar = titleBar();
    const int left = bar.left() + kButtonInset + (showsIcon() ? kIconSize + kButtonInset : 1);
    return { left, bar.top(), close_->geometry().left() - kButtonInset - left, bar.height() };
}

void WindowFrame::fit()
{
    setGeometry(parentWidget()->rect());
    setMask(QRegion(rect()) - QRegion(rect().marginsRemoved(margins_)));
    const QRect bar = titleBar();
    const int buttonHeight = bar.height() - 2 * kButtonInset;
    close_->setGeometry(
        bar.right() - kButtonInset - (buttonHeight + 2) + 1, bar.top() + kButtonInset, buttonHeight + 2, buttonHeight);
    raise();
}

bool WindowFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget()) {
        switch (event->type()) {
        case QEvent::Resize:
            fit();
            break;
        case QEvent::WindowTitleChange:
            setAccessibleName(parentWidget()->windowTitle());
            update();
            break;
        case QEvent::ActivationChange:
        case QEvent::WindowIconChange:
            update();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WindowFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(kWindowFrame);
    qtlines::drawBorder(painter, rect());

    const bool active = window()->isActiveWindow();
    const QRect bar = titleBar();
    painter.fillRect(bar, active ? kActiveCaption : qtlines::inactiveCaption());
    if (showsIcon())
        window()->windowIcon().paint(&painter,
            QRect(bar.left() + kButtonInset, bar.top() + (bar.height() - kIconSize) / 2, kIconSize, kIconSize));
    painter.setFont(captionFont());
    painter.setPen(active ? kCaptionText : kInactiveCaptionText);
    painter.drawText(captionRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, window()->windowTitle());
}

void WindowFrame::mousePressEvent(QMouseEvent* event)
{
    // The compositor moves the window from here on, as it moves its own frames.
    if (event->button() == Qt::LeftButton && titleBar().contains(event->position().toPoint()))
        if (QWindow* handle = window()->windowHandle())
            handle->startSystemMove();
}
