#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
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

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
