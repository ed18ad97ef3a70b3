#include "run.h"

#include <QApplication>

#include "demowindow.h"
#include "qtdialogs.h"
#include "qtpictures.h"
#include "systemrandom.h"

namespace kacheldemo {

int runDemo()
{
    QtPictureLoader pictures;
    // No parent: the boxes open before the window is shown, or instead of it.
    QtDialogs dialogs(nullptr, QString::fromUtf8(Form1::kTitle.data(), static_cast<qsizetype>(Form1::kTitle.size())));
    SystemRandom random;
    DemoWindow window(Platform { pictures, dialogs, random });
    if (const std::optional<int> status = window.load())
        return *status;
    window.show();
    return QApplication::exec();
}

} // namespace kacheldemo
