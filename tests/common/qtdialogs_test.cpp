#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "qtdialogs.h"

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

// The button that has the focus, once the box is on screen and active.
QAbstractButton* focusedButton(QWidget* box)
{
    box->activateWindow();
    if (!QTest::qWaitForWindowActive(box))
        return nullptr;
    return qobject_cast<QAbstractButton*>(QApplication::focusWidget());
}

const std::pair<Qt::Key, Qt::KeyboardModifiers> kEnterKeys[]
    = { { Qt::Key_Return, Qt::NoModifier }, { Qt::Key_Enter, Qt::KeypadModifier } };

// Tab to the other button and Enter, from the keyboard or the keypad: the
// box gives that button's answer, as a click or Space would.
TEST(QtBoxKeys, EnterPressesTheFocusedButton)
{
    for (const auto& [key, modifiers] : kEnterKeys) {
        SCOPED_TRACE(key);
        QWidget parent;
        QtDialogs dialogs(&parent, QStringLiteral("Knabbel"));
        QStringList focused;
        QTimer::singleShot(0, [&, key = key, modifiers = modifiers] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QAbstractButton* button = focusedButton(box);
            ASSERT_NE(button, nullptr);
            QTest::keyClick(button, Qt::Key_Tab);
            button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
            ASSERT_NE(button, nullptr);
            focused << button->text();
            QTest::keyClick(button, key, modifiers);
            // A box that ignored the key would wait for ever; its default answers instead.
            if (box->isVisible())
                box->defaultButton()->click();
        });
        EXPECT_EQ(dialogs.messageBox("Wirklich beenden?", boxstyle::kYesNo), boxanswer::kNo);
        EXPECT_EQ(focused, QStringList { "Nein" });
    }
}

TEST(QtBoxKeys, EnterOnAbbrechenCancelsTheInputBox)
{
    for (const auto& [key, modifiers] : kEnterKeys) {
        SCOPED_TRACE(key);
        QWidget parent;
        QtDialogs dialogs(&parent, QStringLiteral("Editor"));
        QStringList focused;
        QTimer::singleShot(0, [&, key = key, modifiers = modifiers] {
            auto* input = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(input, nullptr);
            ASSERT_TRUE(focusedButton(input) == nullptr) << "the name field has the focus";
            QWidget* at = QApplication::focusWidget();
            for (int tabs = 0; tabs < 4 && focused.isEmpty(); ++tabs) {
                QTest::keyClick(at, Qt::Key_Tab);
                at = QApplication::focusWidget();
                if (auto* button = qobject_cast<QPushButton*>(at); button && button->text() == "Abbrechen")
                    focused << button->text();
            }
            ASSERT_EQ(focused, QStringList { "Abbrechen" });
            QTest::keyClick(at, key, modifiers);
            if (input->isVisible())
                input->accept();
        });
        EXPECT_EQ(dialogs.inputBox("Bitte Name für die Leveldatei eingeben", "Level speichern", "Level1.lvl"), "");
    }
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
