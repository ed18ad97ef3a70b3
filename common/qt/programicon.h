#pragma once

#include <QIcon>
#include <QString>

// The icon a program's windows and boxes carry: its desktop icon in every size
// the project ships, so a title bar, a task bar and a window switcher each take
// the size they show instead of a scaled 32-pixel picture. `name` is the
// icon's file name without ".png", as packaging/icons names it.
QIcon programIcon(const QString& name);
