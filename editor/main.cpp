/*
 * Answers the command line first and creates the application and window only if that yields no
 * status. The event loop's result becomes the exit status; a window that failed to load is not
 * shown and leaves it at 1.
 */
#include <iostream>

#include "common/qt/application.h"
#include "common/qt/commandline.h"
#include "common/qt/qtdatafolder.h"
#include "editor/editorwindow.h"

namespace {

// The literal is split after \x9E because a hex escape takes in every hex digit that follows, and
// "da" would be two more.
constexpr commandline::About kAbout { "Knabbel Level-Editor",
    "Der Level-Editor von Knabbel: Felder bemalen, Startfelder setzen, Level laden, speichern, prüfen und "
    "probespielen.",
    "Bilder und Level liest er aus dem Ordner \xE2\x80\x9E"
    "data\xE2\x80\x9C neben dem Programm und speichert dorthin;\n"
    "installiert liest er auch share/knabbel/data und speichert nur in ~/.local/share/knabbel\n"
    "(in $XDG_DATA_HOME/knabbel, wenn XDG_DATA_HOME gesetzt ist)." };

} // namespace

int main(int argc, char* argv[])
{
    if (const std::optional<int> status = commandline::answer(argc, argv, kAbout, std::cout, std::cerr))
        return *status;
    startup::Application app(argv[0], { KNABBEL_WINDOW_CLASS, KNABBEL_DESKTOP_ENTRY, "knabbel" });
    int status = 1;
    {
        // The inner block destroys the window, joining its check thread, before the program is
        // ended below.
        editor::EditorWindow window({ programFolder(), userDataFolder() });
        if (window.loaded()) {
            window.show();
            status = app.exec();
        }
    }
    // A probe may have played the dot sound.
    startup::endWithoutExitHandlers(status);
}
