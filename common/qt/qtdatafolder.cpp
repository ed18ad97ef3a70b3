#include "common/qt/qtdatafolder.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace {

std::filesystem::path pathOf(const QString& folder) { return std::filesystem::path(folder.toStdU16String()); }

} // namespace

std::filesystem::path userDataFolder()
{
    // What the application data location of a program named "knabbel" is, for
    // both programs: naming the editor "knabbel" would also make its window
    // class the game's, and a desktop would take it for the game.
    const QString shared = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // No home to keep it in: no folder of the user's, rather than one in whatever folder is current.
    if (shared.isEmpty())
        return {};
    return pathOf(shared) / "knabbel";
}

std::filesystem::path programFolder() { return pathOf(QCoreApplication::applicationDirPath()); }
