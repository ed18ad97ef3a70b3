#include <QApplication>

#include "gamewindow.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    game::GameWindow window(QCoreApplication::applicationDirPath().toStdString());
    window.show();
    return app.exec();
}
