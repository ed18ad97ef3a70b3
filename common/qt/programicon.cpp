#include "common/qt/programicon.h"

#include <QDir>
#include <QFileInfo>

QIcon programIcon(const QString& name)
{
    // The resources hold packaging/icons as it is: a folder for each size,
    // named "16x16" and so on. Given its size, a file is read only when a
    // picture of that size is wanted.
    const QDir sizes(QStringLiteral(":/icons"));
    QIcon icon;
    for (const QString& size : sizes.entryList(QDir::Dirs, QDir::Name)) {
        const QString file = sizes.filePath(size + QLatin1Char('/') + name + QStringLiteral(".png"));
        const int side = size.section(QLatin1Char('x'), 0, 0).toInt();
        if (side > 0 && QFileInfo::exists(file))
            icon.addFile(file, QSize(side, side));
    }
    return icon;
}
