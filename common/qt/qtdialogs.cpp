#include "common/qt/qtdialogs.h"

#include "common/qt/boxsizes.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

// A style adds up a button part (0 to 7) and an icon part (16 to 64): the
// icon is one of four values, not a set of bits.
QMessageBox::Icon iconOf(int style)
{
    constexpr int kIconPart = 0x70;
    constexpr int kCritical = 16;
    constexpr int kQuestion = 32;
    switch (style & kIconPart) {
    case kCritical:
        return QMessageBox::Critical;
    case kQuestion:
        return QMessageBox::Question;
    case boxstyle::kWarning:
        return QMessageBox::Warning;
    case boxstyle::kInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

// Counts a box as open for as long as it lives.
class QtDialogs::OpenBox {
public:
    explicit OpenBox(QtDialogs& dialogs)
        : dialogs_(dialogs)
    {
        if (dialogs_.beforeBox_)
            dialogs_.beforeBox_();
        ++dialogs_.openBoxes_;
    }
    ~OpenBox() { --dialogs_.openBoxes_; }
    OpenBox(const OpenBox&) = delete;
    OpenBox& operator=(const OpenBox&) = delete;

private:
    QtDialogs& dialogs_;
};

QtDialogs::QtDialogs(QWidget* parent, QString title)
    : parent_(parent)
    , title_(std::move(title))
{
}

int QtDialogs::messageBox(const std::string& text, int style)
{
    const OpenBox open(*this);
    QMessageBox box(parent_);
    box.setWindowTitle(title_);
    // Plain text: a level's name may hold what Qt would take for markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(wrappableText(QString::fromStdString(text)));
    box.setIcon(iconOf(style));

    if ((style & 7) == boxstyle::kYesNo) {
        QPushButton* yes = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
        box.addButton(QStringLiteral("Nein"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        widenForCaption(box);
        box.exec();
        return box.clickedButton() == yes ? boxanswer::kYes : boxanswer::kNo;
    }
    box.setDefaultButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    widenForCaption(box);
    box.exec();
    return boxanswer::kOk;
}

std::string QtDialogs::inputBox(const std::string& prompt, const std::string& title, const std::string& proposal)
{
    const OpenBox open(*this);
    QInputDialog dialog(parent_);
    dialog.setWindowTitle(QString::fromStdString(title));
    dialog.setLabelText(QString::fromStdString(prompt));
    dialog.setTextValue(QString::fromStdString(proposal));
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
    widenForCaption(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue().toStdString();
}
