#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include "tests/support/casename.h"

#include <sys/stat.h>

#include <limits>
#include <memory>
#include <utility>

#include "common/qt/qtpictures.h"
#include "tests/support/tempfolder.h"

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

// The same bitmap with another height in its header; a negative one says
// the rows run top-down.
std::string withHeight(std::string bytes, std::int32_t height)
{
    std::string field;
    put(field, static_cast<std::uint32_t>(height), 4);
    return bytes.replace(22, 4, field);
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

// A Windows bitmap as the tools of many years write it, by the size of its
// info header: 12 the OS/2 core header, 40 the Windows one, 64 OS/2's second,
// 108 and 124 the fourth and fifth Windows versions.
struct BitmapKind {
    std::string what;
    int headerBytes;
    int bits;
    int compression;
    bool topDown;
};

void PrintTo(const BitmapKind& kind, std::ostream* out) { *out << kind.what; }

constexpr int kRgb = 0;
constexpr int kRle8 = 1;
constexpr int kRle4 = 2;
constexpr int kBitFields = 3;

// Every pixel differs from its neighbours, so a flipped row or column shows.
QRgb patternColour(int x, int y) { return qRgb(30 * x + 20, 40 * y + 10, (9 * x * y + 50) & 0xFF); }
int patternIndex(int x, int y, int colours) { return (x + 3 * y) % colours; }
QRgb paletteColour(int index) { return qRgb((index * 37) & 0xFF, (index * 91) & 0xFF, (index * 13 + 7) & 0xFF); }

// One row of pixels as stored, padded to whole 32-bit words unless compressed.
std::string bitmapRow(const BitmapKind& kind, int y, int width)
{
    const int colours = 1 << std::min(kind.bits, 8);
    std::string row;
    if (kind.compression == kRle8 || kind.compression == kRle4) {
        // Runs of one pixel each, then the end of the line.
        for (int x = 0; x < width; ++x) {
            const int index = patternIndex(x, y, colours);
            row.push_back(1);
            row.push_back(static_cast<char>(kind.compression == kRle4 ? index << 4 | index : index));
        }
        return row + std::string(2, '\0');
    }
    if (kind.bits <= 8) {
        std::uint32_t pending = 0;
        int pendingBits = 0;
        for (int x = 0; x < width; ++x) {
            pending = pending << kind.bits | static_cast<std::uint32_t>(patternIndex(x, y, colours));
            pendingBits += kind.bits;
            if (pendingBits == 8) {
                row.push_back(static_cast<char>(pending));
                pending = 0;
                pendingBits = 0;
            }
        }
        if (pendingBits > 0)
            row.push_back(static_cast<char>(pending << (8 - pendingBits)));
    }
    for (int x = 0; x < width && kind.bits > 8; ++x) {
        const QRgb colour = patternColour(x, y);
        if (kind.bits == 16 && kind.compression == kBitFields)
            put(row, (qRed(colour) >> 3) << 11 | (qGreen(colour) >> 2) << 5 | qBlue(colour) >> 3, 2);
        else if (kind.bits == 16)
            put(row, (qRed(colour) >> 3) << 10 | (qGreen(colour) >> 3) << 5 | qBlue(colour) >> 3, 2);
        else
            put(row, colour & 0xFFFFFF, kind.bits / 8);
    }
    row.append((4 - row.size() % 4) % 4, '\0');
    return row;
}

// A 7 x 5 bitmap of that kind.
std::string bitmapOfKind(const BitmapKind& kind)
{
    constexpr int width = 7;
    constexpr int height = 5;
    const bool core = kind.headerBytes == 12;
    const int colours = kind.bits <= 8 ? 1 << kind.bits : 0;

    std::string header;
    put(header, static_cast<std::uint32_t>(kind.headerBytes), 4);
    if (core) {
        put(header, width, 2);
        put(header, height, 2);
        put(header, 1, 2);
        put(header, static_cast<std::uint32_t>(kind.bits), 2);
    } else {
        put(header, width, 4);
        put(header, static_cast<std::uint32_t>(kind.topDown ? -height : height), 4);
        put(header, 1, 2);
        put(header, static_cast<std::uint32_t>(kind.bits), 2);
        put(header, static_cast<std::uint32_t>(kind.compression), 4);
        put(header, 0, 4);
        put(header, 3780, 4);
        put(header, 3780, 4);
        put(header, static_cast<std::uint32_t>(colours), 4);
        put(header, 0, 4);
    }
    // The masks of the channels: inside the header from the fourth version on, after it before.
    std::string masks;
    if (kind.compression == kBitFields)
        for (const std::uint32_t mask : kind.bits == 16 ? std::vector<std::uint32_t> { 0xF800, 0x07E0, 0x001F }
                                                        : std::vector<std::uint32_t> { 0xFF0000, 0xFF00, 0xFF })
            put(masks, mask, 4);
    if (kind.headerBytes >= 108)
        header += std::exchange(masks, {});
    header.append(static_cast<std::size_t>(kind.headerBytes) - header.size(), '\0');
    header += masks;
    for (int i = 0; i < colours; ++i)
        put(header, paletteColour(i) & 0xFFFFFF, core ? 3 : 4);

    std::string pixels;
    for (int row = 0; row < height; ++row)
        pixels += bitmapRow(kind, kind.topDown ? row : height - 1 - row, width);
    if (kind.compression == kRle8 || kind.compression == kRle4)
        pixels += std::string("\0\1", 2);

    std::string bytes = "BM";
    const auto offset = static_cast<std::uint32_t>(14 + header.size());
    put(bytes, offset + static_cast<std::uint32_t>(pixels.size()), 4);
    put(bytes, 0, 4);
    put(bytes, offset, 4);
    return bytes + header + pixels;
}

class BitmapOfEveryKind : public testing::TestWithParam<BitmapKind> { };

// Through the cap as Qt decodes it, a picture stored top row first included:
// it shows as its twin stored bottom row first does.
TEST_P(BitmapOfEveryKind, ShowsAsQtDecodesItsBottomUpTwin)
{
    BitmapKind bottomUp = GetParam();
    bottomUp.topDown = false;
    const QImage expected = QImage::fromData(QByteArray::fromStdString(bitmapOfKind(bottomUp)), "BMP")
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(expected.size(), QSize(7, 5));
    ASSERT_NE(expected.pixel(0, 0), expected.pixel(1, 0)) << "the pattern shows";

    TempFolder folder;
    QtPictureLoader loader;
    const PicturePtr picture = loader.load(folder.write("tile.bmp", bitmapOfKind(GetParam())));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(imageOf(picture), expected);
}

std::vector<BitmapKind> everyBitmapKind()
{
    std::vector<BitmapKind> kinds;
    for (const bool topDown : { false, true }) {
        const std::string order = topDown ? "top-down " : "bottom-up ";
        const auto add = [&](const std::string& what, int header, int bits, int compression) {
            kinds.push_back({ order + what, header, bits, compression, topDown });
        };
        for (const int bits : { 1, 4, 8, 16, 24, 32 })
            add(std::to_string(bits) + " bit", 40, bits, kRgb);
        add("RLE4", 40, 4, kRle4);
        add("RLE8", 40, 8, kRle8);
        add("16 bit fields", 40, 16, kBitFields);
        add("32 bit fields", 40, 32, kBitFields);
        add("OS/2 2 8 bit", 64, 8, kRgb);
        add("OS/2 2 24 bit", 64, 24, kRgb);
        add("V4 24 bit", 108, 24, kRgb);
        add("V4 32 bit fields", 108, 32, kBitFields);
        add("V5 8 bit", 124, 8, kRgb);
        add("V5 32 bit fields", 124, 32, kBitFields);
    }
    // The OS/2 core header has no sign: its rows always run bottom-up.
    for (const int bits : { 1, 4, 8, 24 })
        kinds.push_back({ "OS/2 core " + std::to_string(bits) + " bit", 12, bits, kRgb, false });
    return kinds;
}

INSTANTIATE_TEST_SUITE_P(Kinds, BitmapOfEveryKind, testing::ValuesIn(everyBitmapKind()), CaseNameOfWhat());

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
        // Stored top row first: one row too many, and a height with no positive twin.
        Refused { "tall-top-down.bmp", withHeight(bitmap(1, 257), -257) },
        Refused { "lowest-height.bmp", withHeight(bitmap(1, 1), std::numeric_limits<std::int32_t>::min()) },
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

// One picture of an icon file, one colour throughout: a bitmap of that many
// bits a pixel, or a PNG in 32-bit colour.
struct IconEntry {
    int size;
    int bits;
    QRgb colour;
    // Many writers leave the directory's bit count at 0.
    bool bitsInDirectory = true;
};

constexpr int kPng = 0;

std::string iconBitmap(const IconEntry& entry)
{
    const int colours = entry.bits <= 8 ? 1 << entry.bits : 0;
    std::string bytes;
    put(bytes, 40, 4);
    put(bytes, static_cast<std::uint32_t>(entry.size), 4);
    // The colour rows and the transparency mask below them.
    put(bytes, static_cast<std::uint32_t>(2 * entry.size), 4);
    put(bytes, 1, 2);
    put(bytes, static_cast<std::uint32_t>(entry.bits), 2);
    bytes.append(16, '\0');
    put(bytes, static_cast<std::uint32_t>(colours), 4);
    put(bytes, 0, 4);
    // Colour 0 is the entry's; every pixel shows it.
    for (int i = 0; i < colours; ++i)
        put(bytes, i == 0 ? entry.colour & 0xFFFFFF : 0, 4);
    const auto padded = [](std::string row) { return row.append((4 - row.size() % 4) % 4, '\0'); };
    // Palette index 0 throughout, or the colour itself, opaque.
    std::string row(entry.bits <= 8 ? static_cast<std::size_t>((entry.size * entry.bits + 7) / 8) : 0, '\0');
    for (int x = 0; x < entry.size && entry.bits > 8; ++x)
        put(row, entry.colour | 0xFF000000, entry.bits / 8);
    for (int y = 0; y < entry.size; ++y)
        bytes += padded(row);
    for (int y = 0; y < entry.size; ++y)
        bytes += padded(std::string(static_cast<std::size_t>((entry.size + 7) / 8), '\0'));
    return bytes;
}

// An icon file of these entries, in the order given.
std::string icon(const std::vector<IconEntry>& entries)
{
    std::string bytes;
    put(bytes, 0, 2);
    put(bytes, 1, 2);
    put(bytes, static_cast<std::uint32_t>(entries.size()), 2);
    std::string data;
    std::size_t offset = 6 + 16 * entries.size();
    for (const IconEntry& entry : entries) {
        const std::string picture
            = entry.bits == kPng ? encoded(solid(entry.size, entry.size, entry.colour), "PNG") : iconBitmap(entry);
        const int bits = entry.bits == kPng ? 32 : entry.bits;
        bytes.push_back(static_cast<char>(entry.size & 0xFF));
        bytes.push_back(static_cast<char>(entry.size & 0xFF));
        bytes.push_back(static_cast<char>(bits < 8 ? 1 << bits : 0));
        bytes.push_back('\0');
        put(bytes, 1, 2);
        put(bytes, entry.bitsInDirectory ? static_cast<std::uint32_t>(bits) : 0, 2);
        put(bytes, static_cast<std::uint32_t>(picture.size()), 4);
        put(bytes, static_cast<std::uint32_t>(offset), 4);
        offset += picture.size();
        data += picture;
    }
    return bytes + data;
}

// The entry nearest to a cell in size; of those, the one with the most colours.
TEST(QtPictureLoader, ShowsTheIconEntryNearestToACellInTheMostColours)
{
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255);
    const struct {
        const char* what;
        std::vector<IconEntry> entries;
        int size;
        QRgb colour;
    } cases[] = {
        { "16, 32 and 48", { { 16, kPng, red }, { 32, kPng, green }, { 48, kPng, blue } }, 32, green },
        { "32 last", { { 256, kPng, red }, { 16, kPng, blue }, { 32, kPng, green } }, 32, green },
        { "256 and 48", { { 256, kPng, red }, { 48, kPng, blue } }, 48, blue },
        { "only 256", { { 256, kPng, red } }, 256, red },
        { "32 in 4, 8 and 32 bits", { { 32, 4, red }, { 32, 8, green }, { 32, 32, blue } }, 32, blue },
        { "the deepest first", { { 32, 32, blue }, { 32, 4, red }, { 32, 8, green } }, 32, blue },
        { "depths only in the entries", { { 32, 4, red, false }, { 32, 32, blue, false }, { 32, 8, green, false } }, 32,
            blue },
        { "24 bits over 8", { { 32, 8, red }, { 32, 24, green } }, 32, green },
        { "a PNG over 8 bits", { { 32, 8, red }, { 32, kPng, green } }, 32, green },
        { "the size before the colours", { { 16, 32, red }, { 32, 4, green }, { 48, 32, blue } }, 32, green },
        { "48 in 4 and 8 bits", { { 48, 4, red }, { 48, 8, green } }, 48, green },
        { "equal depths: the first", { { 32, 8, red }, { 32, 8, green } }, 32, red },
    };
    TempFolder folder;
    QtPictureLoader loader;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PicturePtr picture = loader.load(folder.write("figur.ico", icon(c.entries)));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(imageOf(picture).size(), QSize(c.size, c.size));
        EXPECT_EQ(imageOf(picture).pixel(c.size / 2, c.size / 2), c.colour);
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
