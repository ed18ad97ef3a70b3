#include "tests/packaging/screenshots.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "editor/editorview.h"
#include "editor/editorwindow.h"
#include "editor/layout.h"
#include "editor/verdictbox.h"
#include "game/gamewindow.h"

namespace screenshots {
namespace {

QImage pixelsOf(QWidget& window) { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

void clickEntry(QListWidget& list, const QString& name)
{
    const QList<QListWidgetItem*> found = list.findItems(name, Qt::MatchExactly);
    if (!found.isEmpty())
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found[0]).center());
}

void clickCell(QWidget& view, int cell)
{
    using editor::layout::px;
    QTest::mouseClick(&view, Qt::LeftButton, {}, { px(board::cellLeft(cell)) + 16, px(board::cellTop(cell)) + 16 });
}

// level5.lvl with its dot on cell 98 walled in, after Level prüfen: the dot
// outlined and the cells where the bots were caught shaded. The check plays
// its games from a fixed seed, so the marks are the same on every run.
void checkSealedDot(editor::EditorWindow& editor)
{
    editor.findChild<QAction*>(QStringLiteral("Levelladen"))->trigger();
    clickEntry(*editor.findChild<QListWidget*>(QStringLiteral("File2")), QStringLiteral("level5.lvl"));
    editor.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    clickEntry(*editor.findChild<QListWidget*>(QStringLiteral("File1")), QStringLiteral("wand.bmp"));
    for (const int wall : { 99, 110 })
        clickCell(*editor.centralWidget(), wall);
    // The box is answered once it shows the answer.
    QTimer answer;
    answer.setInterval(1);
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* box = dynamic_cast<editor::VerdictBox*>(QApplication::activeModalWidget()); box && box->answered())
            box->accept();
    });
    answer.start();
    editor.findChild<QAction*>(QStringLiteral("Levelpruefen"))->trigger();
}

} // namespace

void prepare(const std::filesystem::path& project)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::filesystem::path fonts = project / "tests/packaging/screenshot-fonts.conf";
    qputenv("FONTCONFIG_FILE", QByteArray::fromStdString(fonts.string()));
}

std::vector<Screenshot> take(const std::filesystem::path& programFolder)
{
    const std::filesystem::path folder = "packaging/screenshots";
    std::vector<Screenshot> shots;

    // A data folder beside the programs, so no user's folder is looked at: no
    // level of the user's gets into the picture.
    game::GameWindow game(programFolder);
    game.show();
    game.findChild<QAction*>(QStringLiteral("Spielneu"))->trigger();
    // No event loop runs here, so no tick could come; the clock stays at 0 : 00 all the same.
    for (QTimer* timer : game.findChildren<QTimer*>())
        timer->stop();
    shots.push_back({ folder / "knabbel.png", pixelsOf(game) });

    editor::EditorWindow editor(programFolder);
    editor.show();
    shots.push_back({ folder / "knabbel-editor.png", pixelsOf(editor) });

    checkSealedDot(editor);
    shots.push_back({ folder / "knabbel-editor-check.png", pixelsOf(editor) });
    return shots;
}

} // namespace screenshots
