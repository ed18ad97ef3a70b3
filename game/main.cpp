#include <cstdio>
#include <cstdlib>
#include <iostream>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define KNABBEL_LEAK_CHECK_AT_END 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define KNABBEL_LEAK_CHECK_AT_END 1
#endif
#endif

#include "application.h"
#include "commandline.h"
#include "gamewindow.h"
#include "qtdatafolder.h"

namespace {

constexpr commandline::About kAbout { "Knabbel",
    "Das Labyrinthspiel Knabbel: friss alle Punkte und lass dich nicht erwischen.",
    "Bilder, Kl\xC3\xA4nge und Level liest es aus dem Ordner \xE2\x80\x9E"
    "data\xE2\x80\x9C neben dem Programm;\n"
    "installiert aus share/knabbel/data und den eigenen Leveln in ~/.local/share/knabbel\n"
    "(in $XDG_DATA_HOME/knabbel, wenn XDG_DATA_HOME gesetzt ist)." };

// Qt Multimedia closes its connection to the sound server in a handler that
// runs at exit, while the thread that serves the connection still runs; now
// and then the two collide and the program aborts after its window has gone.
// By the time this is called the window, and with it the sound, is destroyed
// and the application object too, so nothing of the game's is left for those
// handlers: the program ends without them. A sanitized build checks for leaks
// here, as it would have at exit.
[[noreturn]] void endWithoutExitHandlers(int status)
{
#ifdef KNABBEL_LEAK_CHECK_AT_END
    __lsan_do_leak_check();
#endif
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace

int main(int argc, char* argv[])
{
    if (const std::optional<int> status = commandline::answer(argc, argv, kAbout, std::cout, std::cerr))
        return *status;
    int status = 0;
    {
        startup::Application app(argv[0], { KNABBEL_WINDOW_CLASS, KNABBEL_DESKTOP_ENTRY });
        game::GameWindow window({ programFolder(), userDataFolder() });
        window.show();
        status = app.exec();
    }
    endWithoutExitHandlers(status);
}
