#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include "casename.h"

#include <sys/stat.h>

#include "qtpictures.h"
#include "tempfolder.h"

namespace {

void put(std::string& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A 24-bit bottom-up Windows bitmap whose pixels run through every channel.
std::string bitmap(int width, int height)
{
    const int stride = (width * 3 + 3) / 4 * 4;
    std::string bytes = "BM";
    put(bytes, 54 + stride * height, 4);
    put(bytes, 0, 4);
    put(bytes, 54, 4);
    put(bytes, 40, 4);
    put(bytes, static_cast<std::uint32_t>(width), 4);
    put(bytes, static_cast<std::uint32_t>(height), 4);
    put(bytes, 1, 2);
    put(bytes, 24, 2);
    put(bytes, 0, 4);
    put(bytes, stride * height, 4);
    put(bytes, 3780, 4);
    put(bytes, 3780, 4);
    put(bytes, 0, 4);
    put(bytes, 0, 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bytes.push_back(static_cast<char>(x * 7 + y));
            bytes.push_back(static_cast<char>(y * 13 + x * 3));
            bytes.push_back(static_cast<char>(x * y + 40));
        }
        bytes.append(static_cast<std::size_t>(stride - width * 3), '\0');
    }
    return bytes;
}

TEST(QtPictureLoader, DecodesBitmapsToTheSamePixelsAsQt)
{
    TempFolder folder;
    QtPictureLoader loader;
    for (const auto& [width, height] : { std::pair { 32, 32 }, { 1, 1 }, { 3, 5 }, { 33, 2 }, { 2, 33 } }) {
        const auto file = folder.write("tile.bmp", bitmap(width, height));
        const PicturePtr picture = loader.load(file);
        ASSERT_NE(picture, nullptr) << width << "x" << height;
        const QImage expected
            = QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(imageOf(picture), expected) << width << "x" << height;
        EXPECT_EQ(picture->source(), file);
    }
}

std::string encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

QImage solid(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

struct Refused {
    const char* name;
    std::string bytes;
};

void PrintTo(const Refused& row, std::ostream* out) { *out << row.name; }

// An icon whose directory names entries that lie beyond its end.
std::string iconOfMissingEntries(int entries)
{
    std::string bytes;
    put(bytes, 0, 2);
    put(bytes, 1, 2);
    put(bytes, static_cast<std::uint32_t>(entries), 2);
    for (int i = 0; i < entries; ++i) {
        put(bytes, 32, 1);
        put(bytes, 32, 1);
        put(bytes, 0, 2);
        put(bytes, 1, 2);
        put(bytes, 32, 2);
        put(bytes, 4096, 4);
        put(bytes, 100000 + 16 * static_cast<std::uint32_t>(i), 4);
    }
    return bytes;
}

int qtMessages = 0;

class RefusedPicture : public testing::TestWithParam<Refused> { };

// Refused without a word: Qt's decoders would otherwise write a line to
// standard error for every broken entry of a file the user dropped in.
TEST_P(RefusedPicture, LoadsAsNothingAndSaysNothing)
{
    TempFolder folder;
    QtPictureLoader loader;
    const std::filesystem::path file = folder.write(GetParam().name, GetParam().bytes);
    qtMessages = 0;
    const QtMessageHandler before
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) { ++qtMessages; });
    EXPECT_EQ(loader.load(file), nullptr);
    qInstallMessageHandler(before);
    EXPECT_EQ(qtMessages, 0);
}

INSTANTIATE_TEST_SUITE_P(NoTile, RefusedPicture,
    testing::Values(Refused { "text.bmp", "wand.bmp\r\n" }, Refused { "empty.bmp", "" },
        Refused { "header-only.bmp", bitmap(32, 32).substr(0, 54) },
        // A valid bitmap of 9.7 MB: beyond the bytes any tile takes.
        Refused { "huge.bmp", bitmap(1800, 1800) },
        // A few kilobytes that would unpack to 13 MB of pixels.
        Refused { "huge.png", encoded(solid(1800, 1800, qRgb(1, 2, 3)), "PNG") },
        Refused { "wide.bmp", bitmap(257, 1) },
        // A good tile padded past the cap on bytes.
        Refused { "padded.bmp", bitmap(32, 32) + std::string(1 << 20, '\0') },
        Refused { "missing-entries.ico", iconOfMissingEntries(200) }),
    [](const testing::TestParamInfo<Refused>& info) { return caseName(info.param.name); });

TEST(QtPictureLoader, RefusesWhatIsNoRegularFile)
{
    TempFolder folder;
    QtPictureLoader loader;
    EXPECT_EQ(loader.load(folder.path() / "missing.bmp"), nullptr);
    EXPECT_EQ(loader.load(folder.path()), nullptr);
    // Opening a named pipe would wait for ever for a writer.
    const auto pipe = folder.path() / "pipe.bmp";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(loader.load(pipe), nullptr);
}

TEST(QtPictureLoader, TakesPicturesUpToTheLargestIconEntry)
{
    TempFolder folder;
    QtPictureLoader loader;
    const PicturePtr largest = loader.load(folder.write("largest.bmp", bitmap(256, 256)));
    ASSERT_NE(largest, nullptr);
    EXPECT_EQ(imageOf(largest).size(), QSize(256, 256));
}

// An icon file of PNG entries, in the order given.
std::string icon(const std::vector<QImage>& entries)
{
    std::string bytes;
    put(bytes, 0, 2);
    put(bytes, 1, 2);
    put(bytes, static_cast<std::uint32_t>(entries.size()), 2);
    std::string data;
    std::size_t offset = 6 + 16 * entries.size();
    for (const QImage& entry : entries) {
        const std::string png = encoded(entry, "PNG");
        bytes.push_back(static_cast<char>(entry.width() & 0xFF));
        bytes.push_back(static_cast<char>(entry.height() & 0xFF));
        put(bytes, 0, 2);
        put(bytes, 1, 2);
        put(bytes, 32, 2);
        put(bytes, static_cast<std::uint32_t>(png.size()), 4);
        put(bytes, static_cast<std::uint32_t>(offset), 4);
        offset += png.size();
        data += png;
    }
    return bytes + data;
}

TEST(QtPictureLoader, ShowsTheIconEntryNearestToACell)
{
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255);
    const struct {
        const char* what;
        std::vector<QImage> entries;
        QSize size;
        QRgb colour;
    } cases[] = {
        { "16, 32 and 48", { solid(16, 16, red), solid(32, 32, green), solid(48, 48, blue) }, { 32, 32 }, green },
        { "32 last", { solid(256, 256, red), solid(16, 16, blue), solid(32, 32, green) }, { 32, 32 }, green },
        { "256 and 48", { solid(256, 256, red), solid(48, 48, blue) }, { 48, 48 }, blue },
        { "only 256", { solid(256, 256, red) }, { 256, 256 }, red },
    };
    TempFolder folder;
    QtPictureLoader loader;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PicturePtr picture = loader.load(folder.write("figur.ico", icon(c.entries)));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(imageOf(picture).size(), c.size);
        EXPECT_EQ(imageOf(picture).pixel(0, 0), c.colour);
    }
}

TEST(QtPictureLoader, CarriesTheBuiltInPictures)
{
    QtPictureLoader loader;
    for (BuiltInPicture which : { BuiltInPicture::Figur, BuiltInPicture::Gegner, BuiltInPicture::Startmarke }) {
        const PicturePtr picture = loader.builtIn(which);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(imageOf(picture).size(), QSize(32, 32));
    }
}

} // namespace
