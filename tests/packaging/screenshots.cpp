#include "screenshots.h"

#include <QAction>
#include <QTimer>

#include "editorwindow.h"
#include "gamewindow.h"

namespace screenshots {
namespace {

QImage pixelsOf(QWidget& window) { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

} // namespace

void prepare(const std::filesystem::path& project)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::filesystem::path fonts = project / "tests/packaging/screenshot-fonts.conf";
    qputenv("FONTCONFIG_FILE", QByteArray::fromStdString(fonts.string()));
}

std::vector<Screenshot> take(const std::filesystem::path& project)
{
    const std::filesystem::path folder = "packaging/screenshots";
    std::vector<Screenshot> shots;

    // The project is the program's folder, so its data/ is the data folder, and
    // no user's folder is looked at: no level of the user's gets into the picture.
    game::GameWindow game(project);
    game.show();
    game.findChild<QAction*>(QStringLiteral("Spielneu"))->trigger();
    // No event loop runs here, so no tick could come; the clock stays at 0 : 00 all the same.
    for (QTimer* timer : game.findChildren<QTimer*>())
        timer->stop();
    shots.push_back({ folder / "knabbel.png", pixelsOf(game) });

    editor::EditorWindow editor(project);
    editor.show();
    shots.push_back({ folder / "knabbel-editor.png", pixelsOf(editor) });
    return shots;
}

} // namespace screenshots
