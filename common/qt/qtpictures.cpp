#include "qtpictures.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cstdint>
#include <fstream>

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

// The whole file, unbuffered: an open and two reads (the second finds the
// end), fewer calls to the system than a buffered read or QFile would make.
QByteArray readWhole(const std::filesystem::path& file)
{
    std::ifstream in;
    in.rdbuf()->pubsetbuf(nullptr, 0);
    in.open(file, std::ios::binary);
    QByteArray bytes;
    constexpr qsizetype kChunk = 64 * 1024;
    while (in) {
        const qsizetype have = bytes.size();
        bytes.resize(have + kChunk);
        in.read(bytes.data() + have, kChunk);
        bytes.resize(have + static_cast<qsizetype>(in.gcount()));
    }
    return bytes;
}

// The pictures built into the program are Qt resources, which only QFile reads.
QByteArray readResource(const QString& path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

std::uint32_t littleEndian(const QByteArray& bytes, qsizetype at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

// The tiles are plain 24-bit bitmaps, read for every cell of every level
// loaded. Qt's general bitmap reader takes several times longer on them than
// reading the file does, so this one shape is decoded here, to the same
// pixels; every other picture goes to Qt, which decides what it makes of it.
QImage decodePlainBitmap(const QByteArray& bytes)
{
    constexpr qsizetype kFileHeader = 14;
    constexpr qsizetype kInfoHeader = 40;
    constexpr std::int32_t kMaxSide = 8192;
    if (bytes.size() < kFileHeader + kInfoHeader || bytes[0] != 'B' || bytes[1] != 'M')
        return {};
    const std::uint32_t pixelsAt = littleEndian(bytes, 10, 4);
    const std::uint32_t headerSize = littleEndian(bytes, 14, 4);
    const auto width = static_cast<std::int32_t>(littleEndian(bytes, 18, 4));
    const auto height = static_cast<std::int32_t>(littleEndian(bytes, 22, 4));
    const std::uint32_t planes = littleEndian(bytes, 26, 2);
    const std::uint32_t bitsPerPixel = littleEndian(bytes, 28, 2);
    const std::uint32_t compression = littleEndian(bytes, 30, 4);
    // Top-down rows (a negative height) and everything else are left to Qt.
    if (headerSize != kInfoHeader || planes != 1 || bitsPerPixel != 24 || compression != 0 || width < 1
        || width > kMaxSide || height < 1 || height > kMaxSide || pixelsAt < kFileHeader + kInfoHeader)
        return {};
    const qsizetype stride = (qsizetype(width) * 3 + 3) / 4 * 4;
    if (bytes.size() < qsizetype(pixelsAt) + stride * height)
        return {};

    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    const auto* rows = reinterpret_cast<const std::uint8_t*>(bytes.constData()) + pixelsAt;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = rows + stride * (height - 1 - y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x, in += 3)
            out[x] = qRgb(in[2], in[1], in[0]);
    }
    const auto perMeterX = static_cast<std::int32_t>(littleEndian(bytes, 38, 4));
    const auto perMeterY = static_cast<std::int32_t>(littleEndian(bytes, 42, 4));
    if (perMeterX > 0)
        image.setDotsPerMeterX(perMeterX);
    if (perMeterY > 0)
        image.setDotsPerMeterY(perMeterY);
    return image;
}

PicturePtr decode(const QByteArray& bytes, const QString& file, std::filesystem::path source)
{
    if (bytes.isEmpty())
        return nullptr;
    if (QImage plain = decodePlainBitmap(bytes); !plain.isNull())
        return std::make_shared<QtPicture>(std::move(source), std::move(plain));
    // The name's extension says which decoder to try first, so no plugin is
    // asked to recognise the bytes; a picture under the wrong extension is
    // still recognised by its content.
    const QByteArray suffix = QFileInfo(file).suffix().toLower().toLatin1();
    QImage image = QImage::fromData(bytes, suffix.constData());
    if (image.isNull())
        image = QImage::fromData(bytes);
    if (image.isNull())
        return nullptr;
    return std::make_shared<QtPicture>(
        std::move(source), std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

} // namespace

PicturePtr QtPictureLoader::load(const std::filesystem::path& file)
{
    return decode(readWhole(file), QFile::decodeName(file.string().c_str()), file);
}

PicturePtr QtPictureLoader::builtIn(BuiltInPicture which)
{
    const QString path = resourcePath(which);
    return decode(readResource(path), path, path.toStdString());
}

const QImage& imageOf(const PicturePtr& picture)
{
    static const QImage none;
    return picture ? static_cast<const QtPicture&>(*picture).image() : none;
}
