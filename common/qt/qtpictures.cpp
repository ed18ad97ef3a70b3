#include "common/qt/qtpictures.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "common/qt/iconentries.h"
#include "common/qt/quietwarnings.h"
#include "common/regularfile.h"

namespace {

// A tile or sprite fills a 32-pixel cell; the largest entry an icon holds is
// 256 pixels a side. Larger pictures are refused before they are decoded, so
// no picture costs more than a quarter megabyte of pixels.
constexpr int kMaxPictureSide = 256;
// A 256 x 256 picture in 32-bit colour is 256 KB; with every smaller icon
// entry beside it a picture file stays well under this.
constexpr qint64 kMaxPictureBytes = 1 << 20;
// The size a cell shows; an icon with several entries shows the one nearest to it.
constexpr int kCellPixels = 32;

QString resourcePath(BuiltInPicture which)
{
    switch (which) {
    case BuiltInPicture::Figur:
        return QStringLiteral(":/pictures/figur.ico");
    case BuiltInPicture::Gegner:
        return QStringLiteral(":/pictures/gegner.ico");
    case BuiltInPicture::Startmarke:
        return QStringLiteral(":/pictures/startmarke.ico");
    case BuiltInPicture::Typ:
        return QStringLiteral(":/pictures/typ.bmp");
    }
    return {};
}

// The whole file, or nothing when it is larger than any picture we show or
// is no regular file. An outsized file is refused on the size it was opened
// with, before a byte is read; any other comes in one read, and a second
// finds the end.
QByteArray readCapped(const std::filesystem::path& file)
{
    RegularFile opened(file);
    if (!opened.isOpen() || opened.size() > static_cast<std::uintmax_t>(kMaxPictureBytes))
        return {};
    // One byte more than the size, so a file that grew meanwhile is seen.
    QByteArray bytes(static_cast<qsizetype>(opened.size()) + 1, Qt::Uninitialized);
    const std::optional<std::size_t> got = opened.read({ bytes.data(), static_cast<std::size_t>(bytes.size()) });
    if (!got || *got > static_cast<std::size_t>(kMaxPictureBytes))
        return {};
    bytes.resize(static_cast<qsizetype>(*got));
    return bytes;
}

// The pictures built into the program are Qt resources, which only QFile reads.
QByteArray readResource(const QString& path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = in.read(kMaxPictureBytes + 1);
    return bytes.size() > kMaxPictureBytes ? QByteArray() : bytes;
}

int distanceFromCell(QSize size)
{
    return std::abs(size.width() - kCellPixels) + std::abs(size.height() - kCellPixels);
}

// An icon holds several entries (16, 32, 48, 256 pixels, each often in 4, 8
// and 32 bits); Qt reads the first. Points the reader at the one nearest to a
// cell, of those the one with the most colours (the newest drawing, as a rule),
// the first of equals.
void chooseIconEntry(QImageReader& reader, const QByteArray& bytes)
{
    const std::string_view file(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const int count = std::min(reader.imageCount(), iconEntriesInFile(file));
    int best = 0;
    int bestDistance = -1;
    int bestDepth = 0;
    for (int i = 0; i < count; ++i) {
        if (!reader.jumpToImage(i))
            break;
        const QSize size = reader.size();
        if (!size.isValid())
            continue;
        const int distance = distanceFromCell(size);
        const int depth = iconEntryDepth(file, i);
        if (bestDistance < 0 || distance < bestDistance || (distance == bestDistance && depth > bestDepth)) {
            best = i;
            bestDistance = distance;
            bestDepth = depth;
        }
    }
    reader.jumpToImage(best);
}

bool withinCap(QSize size)
{
    return size.isValid() && size.width() <= kMaxPictureSide && size.height() <= kMaxPictureSide;
}

// The size the header gives. A bitmap stored top row first gives its height
// as a negative number; the lowest one has no positive twin and stays refused.
QSize headerSize(QImageReader& reader)
{
    const QSize size = reader.size();
    const bool bitmap = reader.format() == "bmp" || reader.format() == "dib";
    if (bitmap && size.height() < 0 && size.height() != std::numeric_limits<int>::min())
        return { size.width(), -size.height() };
    return size;
}

QImage readPicture(QByteArray& bytes, const QByteArray& format)
{
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, format);
    // Only icons hold several pictures; asking any other reader would cost a
    // pass over its header for nothing.
    if (reader.format() == "ico" && reader.imageCount() > 1)
        chooseIconEntry(reader, bytes);
    // The header tells the size; a picture too large is never decoded.
    if (!withinCap(headerSize(reader)))
        return {};
    QImage image = reader.read();
    return withinCap(image.size()) ? image : QImage();
}

PicturePtr decode(QByteArray bytes, const QString& file, std::filesystem::path source)
{
    if (bytes.isEmpty())
        return nullptr;
    const QuietWarnings quiet;
    // The name's extension says which decoder to try first, so no plugin is
    // asked to recognise the bytes; a picture under the wrong extension is
    // still recognised by its content.
    QImage image = readPicture(bytes, QFileInfo(file).suffix().toLower().toLatin1());
    if (image.isNull())
        image = readPicture(bytes, {});
    if (image.isNull())
        return nullptr;
    return std::make_shared<QtPicture>(
        std::move(source), std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

} // namespace

PicturePtr QtPictureLoader::load(const std::filesystem::path& file)
{
    return decode(readCapped(file), QFile::decodeName(file.string().c_str()), file);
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
