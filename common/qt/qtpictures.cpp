#include "qtpictures.h"

#include <QFile>
#include <QImageReader>

namespace {

QString resourcePath(BuiltInPicture which)
{
    switch (which) {
    case BuiltInPicture::Figur:
        return QStringLiteral(":/pictures/figur.ico");
    case BuiltInPicture::Gegner:
        return QStringLiteral(":/pictures/gegner.ico");
    case BuiltInPicture::Startmarke:
        return QStringLiteral(":/pictures/startmarke.ico");
    }
    return {};
}

PicturePtr decode(const QString& file, std::filesystem::path source)
{
    QImageReader reader(file);
    QImage image = reader.read();
    if (image.isNull())
        return nullptr;
    return std::make_shared<QtPicture>(std::move(source), image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

}  // namespace

PicturePtr QtPictureLoader::load(const std::filesystem::path& file)
{
    return decode(QFile::decodeName(file.string().c_str()), file);
}

PicturePtr QtPictureLoader::builtIn(BuiltInPicture which)
{
    const QString path = resourcePath(which);
    return decode(path, path.toStdString());
}

const QImage& imageOf(const PicturePtr& picture)
{
    static const QImage none;
    return picture ? static_cast<const QtPicture&>(*picture).image() : none;
}
