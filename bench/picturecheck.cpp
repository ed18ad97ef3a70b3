/*
 * Decodes each picture twice, once through Qt's own reader and once through QtPictureLoader, and
 * compares the pixels. The inputs are small generated bitmaps plus each entry of the data folder;
 * a mismatch is reported and the loop goes on.
 */
#include "picturecheck.h"

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>

#include <vector>

#include "qtpictures.h"

namespace bench {
namespace {

QImage byQt(const std::filesystem::path& file)
{
    QImageReader reader(QString::fromStdString(file.string()));
    // A failed read stays a null image through the conversion, so the caller can still detect it.
    return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Bitmaps Qt writes itself: 24 bits, rows padded to four bytes or not.
std::vector<std::filesystem::path> writtenBitmaps(const QTemporaryDir& folder)
{
    std::vector<std::filesystem::path> files;
    // Width 5 gives 15 bytes a row, padded to 16; width 32 gives 96 and needs none.
    for (const QSize size : { QSize(1, 1), QSize(3, 2), QSize(5, 7), QSize(32, 32), QSize(33, 17) }) {
        QImage image(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, qRgb(x * 37 % 256, y * 91 % 256, (x + y) * 53 % 256));
        const QString name = folder.filePath(QStringLiteral("%1x%2.bmp").arg(size.width()).arg(size.height()));
        if (image.save(name, "BMP"))
            files.emplace_back(name.toStdString());
    }
    return files;
}

} // namespace

bool picturesMatchQt(const std::filesystem::path& dataFolder, std::ostream& out)
{
    // Must outlive the loop below, since its destructor deletes the written bitmaps.
    QTemporaryDir scratch;
    std::vector<std::filesystem::path> files = writtenBitmaps(scratch);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder, error))
        files.push_back(entry.path());

    QtPictureLoader loader;
    bool same = true;
    for (const auto& file : files) {
        const QImage expected = byQt(file);
        const PicturePtr picture = loader.load(file);
        if (expected.isNull() && !picture)
            continue;
        // True on the left when just one side failed, so imageOf never gets a null picture.
        if (expected.isNull() != !picture || imageOf(picture) != expected) {
            out << "picture loader and Qt differ on " << file << "\n";
            same = false;
        }
    }
    return same;
}

} // namespace bench
