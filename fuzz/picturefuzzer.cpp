#include <QImage>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "common/qt/qtpictures.h"

// Any bytes as a picture file of the data folder, through the loader the
// programs use, with its caps: whatever it accepts has pixels, and no more
// of them than a tile may have.
namespace {

// The loader's cap on a side, as a user would meet it.
constexpr int kLargestSide = 256;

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
    if (image.width() > kLargestSide || image.height() > kLargestSide)
        broken("a picture beyond the cap");
    return 0;
}
