#include <QApplication>

#include "editorwindow.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    editor::EditorWindow window(QCoreApplication::applicationDirPath().toStdString());
    if (!window.loaded())
        return 1;
    window.show();
    return app.exec();
}
