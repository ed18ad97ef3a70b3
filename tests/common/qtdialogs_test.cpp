#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "common/qt/qtdialogs.h"
#include "tests/support/captionwidth.h"

namespace {

struct BoxCase {
    const char* what;
    int style;
    QMessageBox::Icon icon;
    QStringList buttons;
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.what; }

class QtMessageBox : public testing::TestWithParam<BoxCase> { };

// The icon is one field of the style value and the buttons another: a style
// with the question icon shows no warning, whatever bits the two share.
TEST_P(QtMessageBox, ShowsTheIconAndButtonsOfItsStyle)
{
    const BoxCase& c = GetParam();
    QWidget parent;
    QtDialogs dialogs(&parent, QStringLiteral("Knabbel"));
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        icon = box->icon();
        for (QAbstractButton* button : box->buttons())
            buttons.push_back(button->text());
        box->buttons().front()->click();
    });
    dialogs.messageBox("Text", c.style);
    EXPECT_EQ(title, "Knabbel");
    EXPECT_EQ(icon, c.icon);
    buttons.sort();
    EXPECT_EQ(buttons, c.buttons);
}

INSTANTIATE_TEST_SUITE_P(Styles, QtMessageBox,
    testing::Values(BoxCase { "Ok", 0, QMessageBox::NoIcon, { "OK" } },
        BoxCase { "YesNo", 4, QMessageBox::NoIcon, { "Ja", "Nein" } },
        BoxCase { "Critical", 16, QMessageBox::Critical, { "OK" } },
        BoxCase { "QuestionYesNo", 36, QMessageBox::Question, { "Ja", "Nein" } },
        BoxCase { "Warning", 48, QMessageBox::Warning, { "OK" } },
        BoxCase { "Information", 64, QMessageBox::Information, { "OK" } }),
    [](const auto& info) { return std::string(info.param.what); });

// The width of the box that opens for the call, which it answers with its default.
int widthOfBox(const std::function<void()>& open)
{
    int width = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        width = box->width();
        box->accept();
    });
    open();
    return width;
}

// However short the text, a box is as wide as its caption needs.
TEST(QtBoxWidth, EveryBoxIsAsWideAsItsCaptionNeeds)
{
    for (const QString& title : { QStringLiteral("kacheldemo"), QStringLiteral("Knabbel"), QStringLiteral("Editor") }) {
        SCOPED_TRACE(title.toStdString());
        QtDialogs dialogs(nullptr, title);
        EXPECT_GE(widthOfBox([&] { dialogs.messageBox("0", boxstyle::kOk); }), captionNeeds(title));
        EXPECT_GE(widthOfBox([&] { dialogs.messageBox("0", boxstyle::kWarning); }), captionNeeds(title));
        EXPECT_GE(widthOfBox([&] { dialogs.inputBox("Name", title.toStdString(), ""); }), captionNeeds(title));
    }
}

// A file name too long for a line wraps: no text runs into the box's edge,
// the box stays on the screen, and the text reads as given.
TEST(QtBoxWidth, ALongFileNameWrapsInsteadOfRunningOffTheBox)
{
    const QString text = "Die Leveldatei " + QString(300, 'x') + ".lvl konnte nicht gespeichert werden.";
    QtDialogs dialogs(nullptr, QStringLiteral("Editor"));
    QString shown;
    int inkAtTheEdge = -1;
    bool onScreen = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        shown = label->text().remove(QChar(0x200B));
        onScreen = box->screen()->availableGeometry().width() >= box->width();
        // The label's last pixel column, where a line that does not wrap is cut off.
        const QImage pixels = label->grab().toImage();
        const QRgb background = pixels.pixel(pixels.width() - 1, 0);
        inkAtTheEdge = 0;
        for (int y = 0; y < pixels.height(); ++y)
            inkAtTheEdge += pixels.pixel(pixels.width() - 1, y) != background;
        box->accept();
    });
    dialogs.messageBox(text.toStdString(), boxstyle::kWarning);
    EXPECT_EQ(shown, text);
    EXPECT_TRUE(onScreen);
    EXPECT_EQ(inkAtTheEdge, 0);
}

const std::pair<Qt::Key, Qt::KeyboardModifiers> kEnterKeys[]
    = { { Qt::Key_Return, Qt::NoModifier }, { Qt::Key_Enter, Qt::KeypadModifier } };

// What the keys will do to the next box that opens: Tab from where the focus
// stands to the button of that caption, then the key on it. A box the key
// left open is closed, so the call that opened it returns and the test can
// say so.
struct KeysOnBox {
    bool reached = false;
    bool leftOpen = false;
};

std::shared_ptr<const KeysOnBox> tabToAndPress(const QString& caption, std::pair<Qt::Key, Qt::KeyboardModifiers> key)
{
    auto keys = std::make_shared<KeysOnBox>();
    QTimer::singleShot(0, [&result = *keys, caption, key] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(box));
        for (int tabs = 0; tabs < 4 && !result.reached; ++tabs) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
            result.reached = button && button->text() == caption;
        }
        if (result.reached)
            QTest::keyClick(QApplication::focusWidget(), key.first, key.second);
        result.leftOpen = box->isVisible();
        if (result.leftOpen)
            box->reject();
    });
    return keys;
}

// Tab to the other button and Enter, from the keyboard or the keypad: the
// box gives that button's answer, as a click or Space would.
TEST(QtBoxKeys, EnterPressesTheFocusedButton)
{
    for (const auto& key : kEnterKeys) {
        SCOPED_TRACE(key.first);
        QWidget parent;
        QtDialogs dialogs(&parent, QStringLiteral("Knabbel"));
        const auto onQuestion = tabToAndPress("Nein", key);
        EXPECT_EQ(dialogs.messageBox("Wirklich beenden?", boxstyle::kYesNo), boxanswer::kNo);
        EXPECT_TRUE(onQuestion->reached);
        EXPECT_FALSE(onQuestion->leftOpen);

        const auto onInput = tabToAndPress("Abbrechen", key);
        EXPECT_EQ(dialogs.inputBox("Bitte Name für die Leveldatei eingeben", "Level speichern", "Level1.lvl"), "");
        EXPECT_TRUE(onInput->reached);
        EXPECT_FALSE(onInput->leftOpen);
    }
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
