#include "qtpictures.h"

#include <QImageReader>

#include <filesystem>

namespace kacheldemo {
namespace {

PicturePtr decode(const QString& file, std::string name)
{
    QImageReader reader(file);
    QImage image = reader.read();
    if (image.isNull())
        return nullptr;
    return std::make_shared<QtPicture>(std::move(name), std::move(image));
}

} // namespace

PicturePtr QtPictureLoader::load(const std::string& name)
{
    // A bare name is opened as it is, so the system resolves it against the
    // current working folder; a name with a folder part is no tile of ours.
    if (std::filesystem::path(name).has_parent_path())
        return nullptr;
    return decode(QString::fromStdString(name), name);
}

PicturePtr QtPictureLoader::sprite() { return decode(QStringLiteral(":/kacheldemo/typ.bmp"), "typ.bmp"); }

QImage imageOf(const PicturePtr& picture)
{
    return picture ? static_cast<const QtPicture&>(*picture).image() : QImage();
}

} // namespace kacheldemo
