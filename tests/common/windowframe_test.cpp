#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

#include "common/qt/boxsizes.h"
#include "common/qt/qtdialogs.h"
#include "common/qt/waylandwindows.h"
#include "common/qt/windowframe.h"
#include "tests/support/casename.h"

namespace {

const QColor kContent(200, 0, 0);
const QColor kIcon(0, 160, 0);
const QRgb kActiveCaption = qRgb(0, 0, 128);
const QRgb kInactiveCaption = qRgb(128, 128, 128);
const QRgb kCaptionText = qRgb(255, 255, 255);
const QRgb kWindowFrame = qRgb(0, 0, 0);
constexpr Qt::WindowFlags kFixedWindow
    = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// A window whose one widget is a solid colour of a known size, fixed in size
// as the game's window is, with a solid icon.
class SolidWindow {
public:
    SolidWindow(Qt::WindowFlags flags, const QString& title)
        : window(nullptr, flags)
        , content(new QWidget(&window))
    {
        window.setWindowTitle(title);
        QPixmap icon(16, 16);
        icon.fill(kIcon);
        window.setWindowIcon(QIcon(icon));
        content->setFixedSize(200, 100);
        content->setAutoFillBackground(true);
        QPalette solid = content->palette();
        solid.setColor(QPalette::Window, kContent);
        content->setPalette(solid);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content);
        layout->setSizeConstraint(QLayout::SetFixedSize);
    }

    void showActive()
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    QWidget* content;
};

struct FrameCase {
    const char* what;
    Qt::WindowFlags flags;
    bool showsIcon;
};

class Framed : public testing::TestWithParam<FrameCase> { };

// The window's own widget moves in by the frame and keeps its size; around
// it a single-line border, and a title bar in the active caption colour with
// the icon (for a window, not a box), the whole caption and one button,
// which closes the window.
TEST_P(Framed, ShowsBorderIconCaptionAndACloseButtonOnlyAroundTheWindowsOwnWidgets)
{
    const FrameCase& c = GetParam();
    SolidWindow solid(c.flags, QStringLiteral("Knabbel"));
    const WindowFrame& frame = WindowFrame::frame(solid.window);
    solid.showActive();
    EXPECT_TRUE(solid.window.windowFlags() & Qt::FramelessWindowHint) << "no frame from the compositor as well";

    const QMargins margins = frame.margins();
    EXPECT_EQ(solid.window.size(), QSize(200, 100).grownBy(margins));
    EXPECT_EQ(solid.content->geometry(), QRect(QPoint(margins.left(), margins.top()), QSize(200, 100)));
    const QImage shot = solid.window.grab().toImage();
    EXPECT_EQ(shot.pixel(margins.left(), margins.top()), kContent.rgb());
    EXPECT_EQ(shot.pixel(margins.left() + 199, margins.top() + 99), kContent.rgb());
    for (const QPoint& border : { QPoint(0, 0), QPoint(shot.width() - 1, margins.top() / 2),
             QPoint(shot.width() / 2, shot.height() - 1), QPoint(0, shot.height() - 1) })
        EXPECT_EQ(shot.pixel(border), kWindowFrame) << border.x() << ", " << border.y();

    const QRect caption = frame.captionRect();
    EXPECT_GE(margins.top() - 1, 18) << "a title bar";
    EXPECT_GE(caption.width(), QFontMetrics(captionFont()).horizontalAdvance(solid.window.windowTitle()))
        << "the whole caption fits";
    const int middle = margins.top() / 2;
    EXPECT_EQ(shot.pixel(caption.right(), middle), kActiveCaption);
    EXPECT_EQ(shot.pixel(caption.left() / 2, middle), c.showsIcon ? kIcon.rgb() : kActiveCaption) << "the icon";
    int written = 0;
    for (int x = caption.left(); x <= caption.right(); ++x)
        written += shot.pixel(x, middle) == kCaptionText ? 1 : 0;
    EXPECT_GT(written, 0) << "the caption";

    const QList<QAbstractButton*> buttons = frame.findChildren<QAbstractButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons.front(), &frame.closeButton());
    EXPECT_GT(frame.closeButton().geometry().left(), caption.right());
    EXPECT_EQ(frame.closeButton().accessibleName(), "Schließen");
    QTest::mouseClick(&frame.closeButton(), Qt::LeftButton);
    EXPECT_FALSE(solid.window.isVisible()) << "closed";
}

INSTANTIATE_TEST_SUITE_P(Kinds, Framed,
    testing::Values(FrameCase { "fixed window", kFixedWindow, true },
        FrameCase { "box", Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint, false }),
    CaseNameOfWhat());

// The title bar shows whether its window is the active one, and its caption
// as it changes.
TEST(Framed, FollowsTheWindowsActivationAndCaption)
{
    SolidWindow solid(kFixedWindow, QStringLiteral("Knabbel"));
    const WindowFrame& frame = WindowFrame::frame(solid.window);
    solid.showActive();
    const QPoint inTheBar(frame.captionRect().right(), frame.margins().top() / 2);
    EXPECT_EQ(solid.window.grab().toImage().pixel(inTheBar), kActiveCaption);

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(solid.window.grab().toImage().pixel(inTheBar), kInactiveCaption);

    solid.window.setWindowTitle(QStringLiteral("Editor"));
    EXPECT_EQ(frame.accessibleName(), "Editor");
}

struct AdaptCase {
    const char* what;
    wayland::Frames frames;
    // Opens a window and calls `look` on it while it is shown.
    void (*open)(const std::function<void(QWidget&)>& look);
    bool framed;
};

void PrintTo(const AdaptCase& c, std::ostream* out) { *out << c.what; }

// Calls `look` on the box that opens next, then closes it by its frame's close
// button, or else by Escape.
void onNextBox(const std::function<void(QWidget&)>& look)
{
    QTimer::singleShot(0, [look] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        look(*box);
        if (auto* frame = box->findChild<WindowFrame*>())
            QTest::mouseClick(&frame->closeButton(), Qt::LeftButton);
        else
            QTest::keyClick(box, Qt::Key_Escape);
    });
}

void quitQuestion(const std::function<void(QWidget&)>& look)
{
    QWidget parent;
    QtDialogs dialogs(&parent, QStringLiteral("Knabbel"));
    onNextBox(look);
    EXPECT_EQ(dialogs.messageBox("Wirklich beenden?", boxstyle::kYesNo), boxanswer::kNo) << "closed is No";
}

void inputBox(const std::function<void(QWidget&)>& look)
{
    QtDialogs dialogs(nullptr, QStringLiteral("Editor"));
    onNextBox(look);
    EXPECT_EQ(dialogs.inputBox("Bitte Name für die Leveldatei eingeben", "Level speichern", "Level1.lvl"), "")
        << "closed is Abbrechen";
}

void fixedWindow(const std::function<void(QWidget&)>& look)
{
    SolidWindow solid(kFixedWindow, QStringLiteral("Knabbel"));
    solid.window.show();
    look(solid.window);
}

void sizableWindow(const std::function<void(QWidget&)>& look)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bespiel"));
    window.show();
    look(window);
}

class Adapted : public testing::TestWithParam<AdaptCase> { };

// Where the program draws the frames, each window without minimize and
// maximize buttons gets one when it is shown, the boxes with the whole
// caption; a window that may take any size keeps Qt's own.
TEST_P(Adapted, FramesTheFixedWindowsAndTheBoxesWhenTheProgramDrawsTheFrames)
{
    const AdaptCase& c = GetParam();
    const std::unique_ptr<QObject> adapted(wayland::adaptWindows(*qApp, c.frames));
    bool looked = false;
    c.open([&](QWidget& window) {
        looked = true;
        const auto* frame = window.findChild<WindowFrame*>();
        EXPECT_EQ(frame != nullptr, c.framed);
        if (frame) {
            EXPECT_GE(frame->captionRect().width(), QFontMetrics(captionFont()).horizontalAdvance(window.windowTitle()))
                << window.windowTitle().toStdString();
        }
    });
    EXPECT_TRUE(looked);
}

INSTANTIATE_TEST_SUITE_P(Windows, Adapted,
    testing::Values(AdaptCase { "quit question", wayland::Frames::Own, quitQuestion, true },
        AdaptCase { "input box", wayland::Frames::Own, inputBox, true },
        AdaptCase { "fixed window", wayland::Frames::Own, fixedWindow, true },
        AdaptCase { "sizable window", wayland::Frames::Own, sizableWindow, false },
        AdaptCase { "box on a compositor that draws frames", wayland::Frames::Compositor, quitQuestion, false }),
    CaseNameOfWhat());

// Given a maximized or full-screen state, a window of fixed size asks to be
// normal again and ends at its own size.
TEST(Adapted, AFixedWindowReturnsFromMaximizedAndFullScreen)
{
    const std::unique_ptr<QObject> adapted(wayland::adaptWindows(*qApp, wayland::Frames::Compositor));
    SolidWindow solid(kFixedWindow, QStringLiteral("Knabbel"));
    solid.showActive();
    const QSize size = solid.window.size();
    for (const Qt::WindowState state : { Qt::WindowMaximized, Qt::WindowFullScreen }) {
        solid.window.windowHandle()->setWindowStates(state);
        EXPECT_TRUE(QTest::qWaitFor([&] { return solid.window.windowHandle()->windowStates() == Qt::WindowNoState; }))
            << state;
        EXPECT_EQ(solid.window.size(), size) << state;
    }
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
