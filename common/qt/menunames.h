#pragma once

class QMainWindow;

// Names the window's menu bar and each of its menus for a screen reader: Qt
// names the items by their captions, but a menu that opens by its own name.
void nameMenusForScreenReaders(QMainWindow& window);
