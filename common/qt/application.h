#pragma once

#include <QApplication>

namespace startup {

// Qt is handed the program's name alone: the programs take no options of
// Qt's, so every argument is the command line's to answer first. From here
// until the application is made, Qt's messages are held back.
struct QtArguments {
    explicit QtArguments(char* program);
    int argc = 1;
    char* argv[2];
};

// How the desktop knows a program's windows, both ways: the window class
// they carry (X11's WM_CLASS), which its menu entry names as StartupWMClass,
// and the menu entry they belong to (without ".desktop"; on Wayland it is
// the app id). And the icon every window and box of the program carries, by
// its name in packaging/icons: the application's, from the moment the first
// window is on the screen.
struct DesktopIdentity {
    const char* windowClass;
    const char* desktopEntry;
    const char* icon;
};

// The application object of a window program, with Qt's own texts (context
// menus, standard buttons) in German like the rest of the program, whatever
// the user's language: the programs are German throughout. When no display
// can be reached, it says so in one German line on standard error and ends
// the program with status 1, instead of Qt's abort. Its windows carry the
// identity's class whatever name the program was started by. On a Wayland
// compositor its windows are adapted to it (wayland::adaptWindows).
class Application : private QtArguments, public QApplication {
public:
    Application(char* program, const DesktopIdentity& identity);
};

// Ends the program once its windows are destroyed, the application object
// left as it is. Qt Multimedia, which the game's sound module loads, closes its
// connection to the sound server in a handler that runs at exit, while the
// thread that serves the connection still runs; now and then the two collide
// and the program aborts after its window has gone: the program ends without
// exit handlers. And Qt 6.4 may wait for good while it takes its Wayland
// connection down (its event thread waits for a read that never comes), the
// window gone and the program still running: the application is never taken
// down, the system closes its connections. A sanitized build checks for leaks
// here, as it would have at exit.
[[noreturn]] void endWithoutExitHandlers(int status);

// Loads Qt's German catalogue into the application; false when it is not
// installed, and the texts the programs set themselves stay as the fallback.
bool useGermanQtTexts(QCoreApplication& app);

} // namespace startup
