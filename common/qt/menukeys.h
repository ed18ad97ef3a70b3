#pragma once

#include <QMainWindow>

// F10 opens the window's first menu, as it does in most desktop programs.
// Alt with a menu's letter is Qt's own, and so is whether the letters are
// underlined, as the platform shows them.
void openFirstMenuWithF10(QMainWindow& window);
