#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <set>

#include "common/qt/qtdialogs.h"
#include "game/gamewindow.h"
#include "tests/support/tempfolder.h"

namespace {

std::set<int> sides(const QList<QSize>& sizes)
{
    std::set<int> found;
    for (const QSize& size : sizes)
        found.insert(size.width());
    return found;
}

// The sizes packaging/icons ships of the game's icon, the figure.
std::set<int> shipped()
{
    std::set<int> found;
    const QDir icons(QStringLiteral(KNABBEL_SOURCE_DIR "/packaging/icons"));
    for (const QString& size : icons.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (QFile::exists(icons.filePath(size + QStringLiteral("/knabbel.png"))))
            found.insert(size.section(QLatin1Char('x'), 0, 0).toInt());
    return found;
}

// The program's start gives its windows and its boxes, none of which has an
// icon of its own, the program's icon in every size shipped, once the first
// window is shown.
TEST(ProgramIcon, EveryWindowAndBoxCarriesItInEveryShippedSize)
{
    ASSERT_GE(shipped().size(), 2u);
    TempFolder folder;
    game::GameWindow window(datafolder::Places(folder.path()));
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.windowIcon().isNull(); }));
    EXPECT_EQ(sides(window.windowIcon().availableSizes()), shipped());

    QtDialogs dialogs(&window, QStringLiteral("Knabbel"));
    std::set<int> box;
    QTimer::singleShot(0, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        ASSERT_NE(shown, nullptr);
        box = sides(shown->windowIcon().availableSizes());
        qobject_cast<QMessageBox*>(shown)->buttons().front()->click();
    });
    dialogs.messageBox("Wirklich beenden?", boxstyle::kYesNo);
    EXPECT_EQ(box, shipped());
}

} // namespace
