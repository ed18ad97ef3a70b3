// The floor for start-up time, memory and idle CPU: a Qt main window of the
// game's client size with a menu bar of the same entries, and nothing else.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("barewindow"));
    QMenu* spiel = window.menuBar()->addMenu(QStringLiteral("Spiel"));
    spiel->addAction(QStringLiteral("Neu"));
    spiel->addAction(QStringLiteral("Ende"));
    window.menuBar()->addAction(QStringLiteral("Info"));
    auto* client = new QWidget(&window);
    // The game's client area: 6060 x 5265 twips.
    client->setFixedSize(404, 351);
    window.setCentralWidget(client);
    window.show();
    return app.exec();
}
