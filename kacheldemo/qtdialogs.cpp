#include "qtdialogs.h"

#include <QMessageBox>
#include <QPushButton>

namespace kacheldemo {

void QtDialogs::messageBox(const std::string& text, BoxIcon icon)
{
    // No parent: the boxes open before the window is shown, or instead of it.
    QMessageBox box;
    box.setWindowTitle(title_);
    box.setText(QString::fromStdString(text));
    box.setIcon(icon == BoxIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon);
    box.setDefaultButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    box.exec();
}

} // namespace kacheldemo
