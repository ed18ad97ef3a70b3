#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "tests/support/casename.h"
#include "tests/wayland/desktop.h"

namespace {

using desktop::Desktop;
using desktop::eventually;
using desktop::Program;
using desktop::Toplevel;

struct ProgramCase {
    const char* path;
    // The demo reads its tiles from the folder it starts in.
    const char* workingFolder;
    const char* appId;
};

const ProgramCase kGame { KNABBEL_GAME_PROGRAM, nullptr, "io.github.knabbel.Knabbel" };
const ProgramCase kEditor { KNABBEL_EDITOR_PROGRAM, nullptr, "io.github.knabbel.Editor" };
const ProgramCase kDemo { KNABBEL_DEMO_PROGRAM, KNABBEL_SOURCE_DIR "/kacheldemo/tiles",
    "io.github.knabbel.Kacheldemo" };

Program start(const ProgramCase& program, const QProcessEnvironment& environment)
{
    return Program(QString::fromUtf8(program.path), environment,
        program.workingFolder ? QString::fromUtf8(program.workingFolder) : QString());
}

std::string text(const QString& string) { return string.toStdString(); }

std::string describe(const QRect& rect)
{
    return text(QStringLiteral("%1 x %2 at %3, %4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y()));
}

class OnWayland : public testing::Test {
protected:
    void SetUp() override
    {
        if (!desk.whyNot().isEmpty())
            GTEST_SKIP() << "no Wayland compositor for the test: " << text(desk.whyNot());
    }

    // The program's window that was not among `before`, once it is there.
    std::optional<Toplevel> newWindow(Program& program, const std::vector<Toplevel>& before = {})
    {
        std::optional<Toplevel> found;
        eventually([&] {
            for (const Toplevel& window : desk.toplevels(program.pid()))
                if (std::none_of(before.begin(), before.end(), [&](const Toplevel& old) {
                        return old.title == window.title && old.geometry == window.geometry;
                    }))
                    found = window;
            return found.has_value() || !program.running();
        });
        return found;
    }

    // The title bar of an active window, once the compositor shows it.
    desktop::TitleBar titleBarOf(const Toplevel& window)
    {
        desktop::TitleBar bar;
        eventually([&] { return (bar = desktop::readTitleBar(desk.screenshot(), window.geometry)).height > 0; });
        return bar;
    }

    // Where the window is now, if it is there.
    std::optional<QRect> whereIs(const Program& program, const Toplevel& window)
    {
        for (const Toplevel& now : desk.toplevels(program.pid()))
            if (now.title == window.title && now.geometry.size() == window.geometry.size())
                return now.geometry;
        return std::nullopt;
    }

    Desktop desk;
};

// The lines after `from` that match each pattern in turn, the first after
// the one before: whether all of them came.
bool cameInTurn(const QStringList& lines, qsizetype from, const QStringList& patterns)
{
    qsizetype at = from;
    for (const QString& pattern : patterns) {
        const QRegularExpression expression(pattern);
        while (at < lines.size() && !expression.match(lines[at]).hasMatch())
            ++at;
        if (at == lines.size())
            return false;
        ++at;
    }
    return true;
}

// A key, and what the program answers it with while the key is held, as a
// user holds it: weston takes a menu's grab only from the program's answer to
// the last key event, and the release of a key let go at once may come first.
struct Press {
    QString key;
    QString answer;
};

// A menu opened from the keyboard is a popup surface.
const QString kMenu = QStringLiteral(R"(rq xdg_surface@\d+\.get_popup\()");
const QString kKeyboardFocus = QStringLiteral(R"(ev wl_keyboard@\d+\.enter\()");

struct Opening {
    const char* what;
    const ProgramCase* program;
    // The keys that open the window from the program's first one; none for that one itself.
    std::vector<Press> keys;
    QString title;
    // Whether closing the window ends the program.
    bool ends;
    // Whether it takes another size once after it is made (the check's box,
    // when the answer comes).
    bool grows = false;
};

// What the program asked of the compositor for the first window it made after
// the line `from`: each maximum size in turn (when the window was made, and
// when it took another), and the last minimum, maximum and window size.
struct Asked {
    std::vector<QSize> maximumSizes;
    QSize minimum;
    QSize maximum;
    QSize size;
    // A maximum of 0 leaves that side unbounded.
    bool takesAnySize() const { return maximum == QSize(0, 0); }
};

Asked askedFor(const QStringList& lines, qsizetype from)
{
    // The window's surface is the first given a toplevel role (a menu's is a popup).
    static const QRegularExpression made(
        QStringLiteral(R"(rq xdg_surface@(\d+)\.get_toplevel\(new id xdg_toplevel@(\d+)\))"));
    static const QRegularExpression request(QStringLiteral(
        R"(rq xdg_(surface|toplevel)@(\d+)\.(set_min_size|set_max_size|set_window_geometry)\((?:0, 0, )?(\d+), (\d+)\))"));
    QString surface;
    QString toplevel;
    Asked asked;
    for (qsizetype i = from; i < lines.size(); ++i) {
        if (toplevel.isEmpty()) {
            if (const QRegularExpressionMatch match = made.match(lines[i]); match.hasMatch()) {
                surface = match.captured(1);
                toplevel = match.captured(2);
            }
            continue;
        }
        const QRegularExpressionMatch match = request.match(lines[i]);
        if (!match.hasMatch()
            || match.captured(2) != (match.captured(1) == QLatin1String("surface") ? surface : toplevel))
            continue;
        const QSize size(match.captured(4).toInt(), match.captured(5).toInt());
        if (match.captured(3) == QLatin1String("set_window_geometry")) {
            asked.size = size;
        } else if (match.captured(3) == QLatin1String("set_min_size")) {
            asked.minimum = size;
        } else {
            asked.maximum = size;
            if (asked.maximumSizes.empty() || asked.maximumSizes.back() != size)
                asked.maximumSizes.push_back(size);
        }
    }
    return asked;
}

void PrintTo(const Opening& opening, std::ostream* out) { *out << opening.what; }

class WindowOrBox : public OnWayland, public testing::WithParamInterface<Opening> { };

// Each window of fixed size and each box, natively on weston: the program
// lives on through the compositor's own shortcuts for maximize and full
// screen, and a window that cannot take any size stays at its size and place;
// its title bar shows the caption and a close button only, which closes it.
TEST_P(WindowOrBox, LivesOnThroughMaximizeAndFullScreenAndClosesByItsOwnButton)
{
    const Opening& opening = GetParam();
    const Desktop::Protocol protocol(desk);
    Program program = start(*opening.program, desk.wayland());
    std::optional<Toplevel> window = newWindow(program);
    ASSERT_TRUE(window) << "no window; standard error: " << text(program.standardError());
    // Keys go to the window that has the keyboard, once the program knows it has.
    qsizetype opened = 0;
    ASSERT_TRUE(eventually([&] { return cameInTurn(protocol.lines(), opened, { kKeyboardFocus }); }));
    if (!opening.keys.empty()) {
        const std::vector<Toplevel> before = desk.toplevels(program.pid());
        opened = protocol.lines().size();
        for (const Press& press : opening.keys) {
            const qsizetype from = protocol.lines().size();
            if (press.answer.isEmpty()) {
                desk.key(press.key);
                continue;
            }
            desk.keyDown(press.key);
            ASSERT_TRUE(eventually([&] { return cameInTurn(protocol.lines(), from, { press.answer }); }))
                << text(press.key);
            desk.keyUp(press.key);
        }
        window = newWindow(program, before);
        ASSERT_TRUE(window) << "the keys opened no window:\n"
                            << text(protocol.lines()
                                        .mid(opened)
                                        .filter(QRegularExpression(QStringLiteral("popup|keyboard|xdg_toplevel")))
                                        .join(QLatin1Char('\n')));
        ASSERT_TRUE(eventually([&] { return cameInTurn(protocol.lines(), opened, { kKeyboardFocus }); }));
    }
    Asked asked;
    if (opening.grows) {
        ASSERT_TRUE(eventually([&] { return (asked = askedFor(protocol.lines(), opened)).maximumSizes.size() >= 2; }));
        ASSERT_TRUE(eventually([&] {
            for (const Toplevel& now : desk.toplevels(program.pid()))
                if (now.title == window->title && now.geometry.size() == asked.size)
                    window = now;
            return window->geometry.size() == asked.size;
        }));
    }
    asked = askedFor(protocol.lines(), opened);
    EXPECT_EQ(text(window->title), text(opening.title));
    const QRect shown = window->geometry;

    // Newly opened, the window is the active one.
    const desktop::TitleBar bar = titleBarOf(*window);
    EXPECT_GE(bar.height, 18) << "the window's own title bar, in the active caption colour";
    ASSERT_EQ(bar.buttons.size(), 1u) << "a close button only";
    const QRect close = bar.buttons.front();
    EXPECT_GE(close.right(), shown.right() - 4) << "at the right end";
    if (opening.title.trimmed().isEmpty()) {
        EXPECT_TRUE(bar.caption.isNull()) << "an empty title";
    } else {
        EXPECT_FALSE(bar.caption.isNull()) << "the caption is written";
        EXPECT_LT(bar.caption.right(), close.left() - 1) << "clear of the button";
    }

    // Each request answered as weston answers it: its configure for the
    // state with the size of that state, then, for a window that cannot take
    // any size, back to normal, shown. One that can takes the state, and
    // leaves it again as the same shortcut asks.
    struct Request {
        const char* keys;
        QSize size;
    };
    const QString configured = QStringLiteral(R"(ev xdg_toplevel@\d+\.configure\(%1, %2,)");
    const QString shows = QStringLiteral(R"(rq wl_surface@\d+\.commit\(\))");
    for (const Request& request :
        { Request { "super+shift+m", desk.workArea() }, Request { "super+shift+f", desk.output() } }) {
        SCOPED_TRACE(request.keys);
        const QString keys = QString::fromLatin1(request.keys);
        const QString taken = configured.arg(request.size.width()).arg(request.size.height());
        const QString normal = configured.arg(0).arg(0);
        qsizetype from = protocol.lines().size();
        desk.key(keys);
        if (asked.takesAnySize()) {
            EXPECT_TRUE(eventually([&] {
                return cameInTurn(protocol.lines(), from, { taken, shows }) || !program.running();
            }));
            EXPECT_TRUE(eventually([&] {
                const std::vector<Toplevel> now = desk.toplevels(program.pid());
                return std::any_of(
                    now.begin(), now.end(), [&](const Toplevel& one) { return one.geometry.size() == request.size; });
            })) << "a window that can take any size takes the state";
            from = protocol.lines().size();
            desk.key(keys);
        }
        const QStringList answer
            = asked.takesAnySize() ? QStringList { normal, shows } : QStringList { taken, normal, shows };
        EXPECT_TRUE(eventually([&] { return cameInTurn(protocol.lines(), from, answer) || !program.running(); }));
        ASSERT_TRUE(program.running()) << "standard error: " << text(program.standardError());
        std::optional<QRect> now;
        EXPECT_TRUE(eventually([&] { return (now = whereIs(program, *window)) && *now == shown; }))
            << (now ? describe(*now) : "gone") << " instead of " << describe(shown);
    }

    const std::vector<Toplevel> before = desk.toplevels(program.pid());
    desk.click(close.center());
    EXPECT_TRUE(eventually([&] { return !whereIs(program, *window) || !program.running(); })) << "closed";
    if (opening.ends) {
        EXPECT_EQ(program.waitForEnd(), 0);
    } else {
        EXPECT_TRUE(program.running());
    }
    EXPECT_EQ(text(program.standardError()), "") << "silent";
}

INSTANTIATE_TEST_SUITE_P(EachOne, WindowOrBox,
    testing::Values(Opening { "the game's window", &kGame, {}, QStringLiteral("Knabbel"), true },
        Opening { "the game's credits", &kGame, { { QStringLiteral("alt+i"), {} } }, QStringLiteral("Knabbel"), false },
        Opening { "the quit question", &kGame, { { QStringLiteral("F10"), kMenu }, { QStringLiteral("e"), {} } },
            QStringLiteral("Knabbel"), false },
        Opening { "the editor's window", &kEditor, {}, QStringLiteral(" "), true },
        Opening { "the editor's check", &kEditor, { { QStringLiteral("F9"), {} } }, QStringLiteral("Level prüfen"),
            false, true },
        Opening { "the editor's save box", &kEditor, { { QStringLiteral("F10"), kMenu }, { QStringLiteral("s"), {} } },
            QStringLiteral("Level speichern"), false },
        Opening { "the demo's box", &kDemo, {}, QStringLiteral("kacheldemo"), false }),
    CaseNameOfWhat());

struct Announced {
    const char* what;
    const ProgramCase* program;
    QString title;
    // The client area's width in pixels: 6060 and 7935 twips.
    int clientWidth;
};

void PrintTo(const Announced& row, std::ostream* out) { *out << row.what; }

class FirstWindow : public OnWayland, public testing::WithParamInterface<Announced> { };

// A fixed window tells the compositor the size it is, frame included, and
// starts without a word on standard error, known by its desktop entry.
TEST_P(FirstWindow, StartsSilentlyAndAnnouncesTheSizeItIs)
{
    const Announced& row = GetParam();
    const Desktop::Protocol protocol(desk);
    Program program = start(*row.program, desk.wayland());
    const std::optional<Toplevel> window = newWindow(program);
    ASSERT_TRUE(window) << "no window; standard error: " << text(program.standardError());
    EXPECT_EQ(text(window->title), text(row.title));
    EXPECT_EQ(text(window->appId), row.program->appId);
    EXPECT_EQ(window->geometry.width(), row.clientWidth + 2) << "the client area and a single-line border";

    const Asked asked = askedFor(protocol.lines(), 0);
    EXPECT_EQ(asked.size, window->geometry.size());
    EXPECT_EQ(asked.minimum, window->geometry.size());
    EXPECT_EQ(asked.maximum, window->geometry.size());
    EXPECT_EQ(text(program.standardError()), "");
}

INSTANTIATE_TEST_SUITE_P(EachProgram, FirstWindow,
    testing::Values(Announced { "game", &kGame, QStringLiteral("Knabbel"), 404 },
        Announced { "editor", &kEditor, QStringLiteral(" "), 529 }),
    CaseNameOfWhat());

// A press on the title bar lets the compositor move the window; two presses
// in a row are two moves, and no request to change its size.
TEST_F(OnWayland, TheTitleBarMovesTheWindowAndADoubleClickLeavesItAsItIs)
{
    const Desktop::Protocol protocol(desk);
    Program program = start(kGame, desk.wayland());
    const std::optional<Toplevel> window = newWindow(program);
    ASSERT_TRUE(window);
    const QRect shown = window->geometry;
    const desktop::TitleBar bar = titleBarOf(*window);
    ASSERT_FALSE(bar.caption.isNull());
    const QPoint onTheBar(bar.caption.right() + 10, bar.caption.center().y());

    const qsizetype from = protocol.lines().size();
    desk.click(onTheBar, 2);
    const QString move = QStringLiteral(R"(rq xdg_toplevel@\d+\.move\()");
    EXPECT_TRUE(eventually([&] { return cameInTurn(protocol.lines(), from, { move, move }); }));
    const QStringList lines = protocol.lines().mid(from);
    EXPECT_FALSE(lines.join(QLatin1Char('\n'))
                     .contains(QRegularExpression(QStringLiteral(R"(\.set_(maximized|fullscreen|minimized)\()"))));
    EXPECT_EQ(whereIs(program, *window), shown);

    const qsizetype pressed = protocol.lines().size();
    desk.press(onTheBar);
    ASSERT_TRUE(eventually([&] { return cameInTurn(protocol.lines(), pressed, { move }); }));
    desk.moveBy({ 40, 30 });
    desk.release();
    std::optional<QRect> now;
    EXPECT_TRUE(eventually([&] { return (now = whereIs(program, *window)) && *now == shown.translated(40, 30); }))
        << (now ? describe(*now) : "gone") << " after a move from " << describe(shown);
    EXPECT_TRUE(program.running());
}

// The demo's window may take any size: it keeps Qt's frame with minimize and
// maximize, and the compositor's shortcut maximizes it and gives it back.
TEST_F(OnWayland, TheDemosWindowMaximizes)
{
    const Desktop::Protocol protocol(desk);
    Program program = start(kDemo, desk.wayland());
    ASSERT_TRUE(newWindow(program));
    ASSERT_TRUE(eventually([&] { return cameInTurn(protocol.lines(), 0, { kKeyboardFocus }); }));
    const qsizetype answered = protocol.lines().size();
    desk.key(QStringLiteral("Return"));
    std::optional<Toplevel> window;
    ASSERT_TRUE(eventually([&] {
        for (const Toplevel& shown : desk.toplevels(program.pid()))
            if (shown.title == QLatin1String("Bespiel"))
                window = shown;
        return window.has_value();
    })) << text(protocol.lines()
                    .filter(QRegularExpression(QStringLiteral("keyboard|xdg_toplevel")))
                    .join(QLatin1Char('\n')));
    ASSERT_TRUE(eventually([&] { return cameInTurn(protocol.lines(), answered, { kKeyboardFocus }); }));
    EXPECT_EQ(desktop::readTitleBar(desk.screenshot(), window->geometry).height, 0) << "Qt's frame, not the program's";

    desk.key(QStringLiteral("super+shift+m"));
    EXPECT_TRUE(eventually([&] {
        const std::vector<Toplevel> now = desk.toplevels(program.pid());
        return !now.empty() && now.front().geometry.size() == desk.workArea();
    }));
    desk.key(QStringLiteral("super+shift+m"));
    EXPECT_TRUE(eventually([&] {
        const std::vector<Toplevel> now = desk.toplevels(program.pid());
        return !now.empty() && now.front().geometry == window->geometry;
    }));
    EXPECT_TRUE(program.running());
}

// The icon sizes packaging/icons ships of one icon.
std::set<int> shippedSizes(const QString& icon)
{
    std::set<int> sizes;
    const QDir icons(QStringLiteral(KNABBEL_SOURCE_DIR "/packaging/icons"));
    for (const QString& size : icons.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (QFile::exists(icons.filePath(size + QLatin1Char('/') + icon + QStringLiteral(".png"))))
            sizes.insert(size.section(QLatin1Char('x'), 0, 0).toInt());
    return sizes;
}

// The icon sizes an X window offers its desktop (_NET_WM_ICON), read whole.
std::set<int> offeredSizes(const Desktop& desk, const QString& window)
{
    static const QRegularExpression icon(QStringLiteral(R"(Icon \((\d+) x \d+\))"));
    std::set<int> sizes;
    const QString said = desk.runX11Tool(QStringLiteral("xprop"),
        { QStringLiteral("-len"), QStringLiteral("16000000"), QStringLiteral("-id"), window,
            QStringLiteral("_NET_WM_ICON") });
    for (QRegularExpressionMatchIterator found = icon.globalMatch(said); found.hasNext();)
        sizes.insert(found.next().captured(1).toInt());
    return sizes;
}

struct Iconed {
    const char* what;
    const ProgramCase* program;
    const char* icon;
    // What opens the next window from the first: a box, or the demo's window after its box.
    const char* keys;
};

void PrintTo(const Iconed& row, std::ostream* out) { *out << row.what; }

class IconOnX11 : public OnWayland, public testing::WithParamInterface<Iconed> { };

// On X11 each window hands its icon to the desktop: the program's first
// window and the one after it (a box, or the demo's window after its first
// box) offer every size the project ships.
TEST_P(IconOnX11, TheFirstWindowsOfferEveryShippedSize)
{
    const Iconed& row = GetParam();
    const std::set<int> shipped = shippedSizes(QString::fromLatin1(row.icon));
    ASSERT_GE(shipped.size(), 2u);
    Program program = start(*row.program, desk.x11());
    const auto windows = [&] {
        return desk
            .runX11Tool(QStringLiteral("xdotool"),
                { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                    QString::number(program.pid()) })
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };
    // The application hands its icon over once the first window is on the
    // screen, so the window may show a moment before it carries the icon.
    const auto offersInTime = [&](const QString& window) {
        std::set<int> offered;
        eventually([&] { return (offered = offeredSizes(desk, window)) == shipped; });
        return offered;
    };
    QStringList first;
    ASSERT_TRUE(eventually([&] { return !(first = windows()).isEmpty(); })) << text(program.standardError());
    EXPECT_EQ(offersInTime(first.front()), shipped) << "the first window";

    desk.runX11Tool(QStringLiteral("xdotool"),
        { QStringLiteral("windowfocus"), QStringLiteral("--sync"), first.front(), QStringLiteral("key"),
            QString::fromLatin1(row.keys) });
    QString next;
    ASSERT_TRUE(eventually([&] {
        for (const QString& window : windows())
            if (!first.contains(window))
                next = window;
        return !next.isEmpty();
    }));
    EXPECT_EQ(offersInTime(next), shipped) << "the next window";
}

INSTANTIATE_TEST_SUITE_P(EachProgram, IconOnX11,
    testing::Values(Iconed { "game", &kGame, "knabbel", "alt+i" }, Iconed { "editor", &kEditor, "knabbel", "F9" },
        Iconed { "demo", &kDemo, "knabbel-kacheldemo", "Return" }),
    CaseNameOfWhat());

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
