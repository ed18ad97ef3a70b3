/*
 * The shortcut belongs to the window and reads the menu bar at each press; an empty bar does
 * nothing.
 */
#include "common/qt/menukeys.h"

#include <QMenuBar>
#include <QShortcut>

void openFirstMenuWithF10(QMainWindow& window)
{
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), &window);
    QObject::connect(f10, &QShortcut::activated, &window, [&window] {
        const QList<QAction*> menus = window.menuBar()->actions();
        if (!menus.isEmpty())
            window.menuBar()->setActiveAction(menus.front());
    });
}
