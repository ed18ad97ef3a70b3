#include <QApplication>

#include "gamewindow.h"
#include "qtdatafolder.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    game::GameWindow window({ programFolder(), userDataFolder() });
    window.show();
    return app.exec();
}
