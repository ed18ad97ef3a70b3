/*
 * Copies each menu's title, without its & marks, into its accessible name; menus added after the
 * call stay unnamed.
 */
#include "common/qt/menunames.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

void nameMenusForScreenReaders(QMainWindow& window)
{
    QMenuBar* bar = window.menuBar();
    bar->setAccessibleName(QStringLiteral("Menüleiste"));
    for (QAction* item : bar->actions())
        if (QMenu* menu = item->menu())
            menu->setAccessibleName(menu->title().remove(QLatin1Char('&')));
}
