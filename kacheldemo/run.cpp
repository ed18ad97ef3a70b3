#include "kacheldemo/run.h"

#include <QApplication>

#include "common/qt/qtdialogs.h"
#include "common/qt/qtpictures.h"
#include "kacheldemo/demowindow.h"
#include "kacheldemo/systemrandom.h"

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
