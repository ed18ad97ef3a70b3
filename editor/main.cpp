#include <QApplication>

#include "editorwindow.h"
#include "qtdatafolder.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    editor::EditorWindow window({ programFolder(), userDataFolder() });
    if (!window.loaded())
        return 1;
    window.show();
    return app.exec();
}
