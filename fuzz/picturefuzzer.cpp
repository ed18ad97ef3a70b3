#include <QImage>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "qtpictures.h"

// Any bytes as a picture file of the data folder, through the loader the
// programs use. Where its own decoder of plain bitmaps and Qt's bitmap reader
// both accept the bytes, they must agree on every pixel.
namespace {

const std::filesystem::path& folder()
{
    static const std::filesystem::path path = [] {
        std::filesystem::path made = std::filesystem::temp_directory_path()
            / ("knabbel-picture-fuzz-" + std::to_string(std::random_device {}()));
        std::filesystem::create_directories(made);
        return made;
    }();
    return path;
}

[[noreturn]] void broken(const char* what)
{
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The extension only picks the decoder Qt tries first; take both.
    const std::filesystem::path file = folder() / (size % 2 ? "tile.bmp" : "links.ICO");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    QtPictureLoader loader;
    const PicturePtr picture = loader.load(file);
    if (!picture)
        return 0;
    const QImage& image = imageOf(picture);
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        broken("a picture without pixels");

    // Qt leaves the rows that a cut-off bitmap lacks as they were in memory,
    // so only a 24-bit bitmap that holds all its rows is compared.
    const auto field = [&](std::size_t at, int bytes) {
        std::uint64_t value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = value << 8 | data[at + i];
        return value;
    };
    if (size < 54 || data[0] != 'B' || data[1] != 'M' || field(28, 2) != 24)
        return 0;
    const std::uint64_t width = field(18, 4);
    const auto height = static_cast<std::int32_t>(field(22, 4));
    if (width > 8192 || height < 1 || height > 8192 || field(10, 4) + (width * 3 + 3) / 4 * 4 * height > size)
        return 0;
    const QImage reference
        = QImage::fromData(data, static_cast<int>(size), "bmp").convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (reference.isNull() || reference.size() != image.size())
        return 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != reference.pixel(x, y))
                broken("the bitmap decoder and Qt's differ in a pixel");
    return 0;
}
