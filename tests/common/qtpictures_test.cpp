#include <QImage>

#include <gtest/gtest.h>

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

TEST(QtPictureLoader, RefusesWhatIsNoPicture)
{
    TempFolder folder;
    QtPictureLoader loader;
    const std::string whole = bitmap(32, 32);
    for (const auto& [name, bytes] : { std::pair<const char*, std::string> { "text.bmp", "wand.bmp\r\n" },
             { "empty.bmp", "" }, { "header-only.bmp", whole.substr(0, 54) } })
        EXPECT_EQ(loader.load(folder.write(name, bytes)), nullptr) << name;
    EXPECT_EQ(loader.load(folder.path() / "missing.bmp"), nullptr);
    EXPECT_EQ(loader.load(folder.path()), nullptr);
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
