/*
 * Answers the command line first and otherwise runs the game window until the event loop ends,
 * handing the loop's result on as exit status.
 */
#include <iostream>

#include "common/qt/application.h"
#include "common/qt/commandline.h"
#include "common/qt/qtdatafolder.h"
#include "game/gamewindow.h"

namespace {

constexpr commandline::About kAbout { "Knabbel",
    "Das Labyrinthspiel Knabbel: friss alle Punkte und lass dich nicht erwischen.",
    "Bilder, Kl\xC3\xA4nge und Level liest es aus dem Ordner \xE2\x80\x9E"
    "data\xE2\x80\x9C neben dem Programm;\n"
    "installiert aus share/knabbel/data und den eigenen Leveln in ~/.local/share/knabbel\n"
    "(in $XDG_DATA_HOME/knabbel, wenn XDG_DATA_HOME gesetzt ist)." };

} // namespace

int main(int argc, char* argv[])
{
    if (const std::optional<int> status = commandline::answer(argc, argv, kAbout, std::cout, std::cerr))
        return *status;
    startup::Application app(argv[0], { KNABBEL_WINDOW_CLASS, KNABBEL_DESKTOP_ENTRY, "knabbel" });
    // The inner block destroys the window before the closing call below and while app still
    // exists: ~GameWindow takes its event filter off qApp.
    int status = 0;
    {
        game::GameWindow window({ programFolder(), userDataFolder() });
        window.show();
        status = app.exec();
    }
    startup::endWithoutExitHandlers(status);
}
