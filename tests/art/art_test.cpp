/*
 * Checks the committed pictures, icons and sound against the sources they are generated from. One
 * test generates everything anew into a temporary folder and compares names and bytes with the
 * source tree; two decode the committed files through Qt and look at size, transparency and
 * pixels; one reads the sound's header; the last gives the generator faulty sources and expects
 * errors. The lists of names at the top drive several of these tests, so a new output has to be
 * entered there as well.
 */
#include "art/gen/generator.h"
#include "art/gen/picturesource.h"
#include "art/gen/sourceerror.h"
#include "tests/support/tempfolder.h"

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <map>

namespace {

std::filesystem::path sourceRoot() { return ART_SOURCE_ROOT; }

// Every picture the programs and the demo expect, by the exact names they use.
const std::vector<std::string> kBitmaps
    = { "data/wand.bmp", "data/boden.bmp", "data/punkt.bmp", "kacheldemo/tiles/beton.bmp", "kacheldemo/tiles/gras.bmp",
          "kacheldemo/tiles/sand.bmp", "kacheldemo/resources/typ.bmp" };
const std::vector<std::string> kIcons = { "data/links.ICO", "data/rechts.ICO", "data/hoch.ICO", "data/runter.ICO",
    "common/qt/pictures/figur.ico", "common/qt/pictures/gegner.ico", "common/qt/pictures/startmarke.ico" };
const std::string kSound = "data/punkte.wav";
// The programs' icons for the desktop, each at every size a desktop looks one up at.
const std::vector<std::string> kAppIcons = { "knabbel", "knabbel-editor", "knabbel-kacheldemo" };
// Both the list of expected files and the pixel comparison run over these sizes: three names at
// six sizes make 18 files.
const std::vector<int> kAppIconSizes = { 16, 32, 48, 64, 128, 256 };

std::string appIconPath(const std::string& name, int size)
{
    return "packaging/icons/" + std::to_string(size) + "x" + std::to_string(size) + "/" + name + ".png";
}

// Reads four bytes, lowest first, by starting at the highest, so the host's byte order plays no
// part: 10 00 00 00 (hex) gives 16. The cast to unsigned char keeps a byte of 80 hex or more from
// spreading its sign over the upper bits. at + 3 must lie inside the string.
std::uint32_t u32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// The same order for two bytes: 22 56 (hex) gives 5622 hex, which is 22050.
std::uint16_t u16(const std::string& bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(
        static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
}

} // namespace

TEST(Art, CommittedFilesAreWhatTheGeneratorWritesFromTheSources)
{
    TempFolder out;
    const auto written = art::writeAll(art::buildAll(sourceRoot() / "art"), out.path());

    std::vector<std::string> expected = kBitmaps;
    expected.insert(expected.end(), kIcons.begin(), kIcons.end());
    expected.push_back(kSound);
    for (const auto& name : kAppIcons)
        for (const int size : kAppIconSizes)
            expected.push_back(appIconPath(name, size));
    std::vector<std::string> names;
    for (const auto& file : written)
        names.push_back(file.generic_string());
    // Sorted, the lists no longer depend on the order of writing, while a missing, extra or
    // doubled name still makes them differ.
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);

    for (const auto& file : written) {
        const std::string fresh = readFileBytes(out.path() / file);
        // Two empty strings would compare equal below, so an empty file has to fail here.
        ASSERT_FALSE(fresh.empty()) << file;
        EXPECT_TRUE(fresh == readFileBytes(sourceRoot() / file))
            << file << " differs from what the sources give; run make art";
    }
}

TEST(Art, QtReadsEveryPictureAsThirtyTwoSquare)
{
    for (const auto& name : kBitmaps) {
        const QImage image(QString::fromStdString((sourceRoot() / name).string()));
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_EQ(image.size(), QSize(32, 32)) << name;
        EXPECT_FALSE(image.hasAlphaChannel()) << name;
    }
    for (const auto& name : kIcons) {
        const QImage image(QString::fromStdString((sourceRoot() / name).string()));
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_EQ(image.size(), QSize(32, 32)) << name;
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << name << ": the corner must show the board";
    }
}

// Decoded by Qt, every file shows exactly the pixels of its source: catches rows upside down,
// swapped colour channels or nibbles, and a mask that hides the wrong pixels.
TEST(Art, QtSeesThePixelsOfTheSource)
{
    // All sources are parsed before the first is rendered, because render() looks up other sources
    // in this map. A second source with a name already taken would not be inserted.
    std::map<std::string, art::PictureSource> sources;
    for (const auto& entry : std::filesystem::directory_iterator(sourceRoot() / "art" / "pictures")) {
        auto source = art::parsePicture(readFileBytes(entry.path()), entry.path());
        sources.emplace(source.name, std::move(source));
    }
    int compared = 0;
    // An application icon of n pixels shows source pixel (x * 32 / n, y * 32 / n) at (x, y):
    // blocks of whole pixels, no blended edge.
    const auto compare = [&](const std::string& file, const art::Image& expected, int size) {
        const QImage image(QString::fromStdString((sourceRoot() / file).string()));
        // ASSERT leaves only this lambda: the file is not counted and the loop goes on to the
        // next. It also keeps the pixel loop from reading outside an image that is smaller or did
        // not load.
        ASSERT_EQ(image.size(), QSize(size, size)) << file;
        int wrong = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb seen = image.pixel(x, y);
                // Multiplying first matters, since x / size alone is 0 for every x. With a width
                // of 32 and a size of 48, x = 0, 1, 2, 3 reads source columns 0, 0, 1, 2.
                const auto& want = expected.at(x * expected.width / size, y * expected.height / size);
                // An empty value in the source means a transparent pixel; its colour is then
                // ignored and only alpha 0 counts.
                const bool same = want
                    ? qAlpha(seen) == 255 && qRed(seen) == want->r && qGreen(seen) == want->g && qBlue(seen) == want->b
                    : qAlpha(seen) == 0;
                wrong += same ? 0 : 1;
            }
        EXPECT_EQ(wrong, 0) << file << ": pixels that differ from the source";
        ++compared;
    };
    for (const auto& [name, source] : sources) {
        const art::Image expected = art::render(source, sources);
        for (const auto& output : source.outputs) {
            // A PNG output stands for a whole set of files: only its stem is used, and the path is
            // built anew for each size.
            if (std::filesystem::path(output).extension() != ".png") {
                compare(output, expected, expected.width);
                continue;
            }
            const std::string icon = std::filesystem::path(output).stem().string();
            for (const int size : kAppIconSizes)
                compare(appIconPath(icon, size), expected, size);
        }
    }
    // 7 bitmaps, 7 icons and 3 x 6 application icons make 32. A file that no source names, or
    // whose size was wrong, leaves the count short.
    EXPECT_EQ(compared, static_cast<int>(kBitmaps.size() + kIcons.size() + kAppIcons.size() * kAppIconSizes.size()));
}

TEST(Art, TheBlipIsShortMonoPcm)
{
    const std::string wav = readFileBytes(sourceRoot() / kSound);
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // The RIFF size leaves out the first 8 bytes, the tag and the size itself.
    EXPECT_EQ(u32(wav, 4), wav.size() - 8);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32(wav, 16), 16u);
    EXPECT_EQ(u16(wav, 20), 1) << "PCM";
    EXPECT_EQ(u16(wav, 22), 1) << "mono";
    EXPECT_EQ(u32(wav, 24), 22050u);
    EXPECT_EQ(u32(wav, 28), 22050u * 2);
    EXPECT_EQ(u16(wav, 32), 2);
    EXPECT_EQ(u16(wav, 34), 16);
    EXPECT_EQ(wav.substr(36, 4), "data");
    const std::uint32_t dataBytes = u32(wav, 40);
    EXPECT_EQ(dataBytes, wav.size() - 44);
    // Two bytes a sample at 22050 samples a second: 4410 bytes would last 0.1 s.
    const double seconds = dataBytes / 2.0 / 22050;
    EXPECT_GT(seconds, 0.03);
    EXPECT_LT(seconds, 0.3);
}

// Mistakes in a source must stop the generator with the file named, never write a broken picture.
TEST(Art, MistakesInASourceAreReported)
{
    const std::string good = "write data/x.bmp\ncolours\na #102030 stone\npixels\naa\naa\n";
    struct Case {
        const char* what;
        std::string text;
    };
    const std::vector<Case> cases = {
        { "unknown character", "write data/x.bmp\ncolours\na #102030 stone\npixels\naa\nab\n" },
        { "uneven rows", "write data/x.bmp\ncolours\na #102030 stone\npixels\naa\naaa\n" },
        { "bad colour", "write data/x.bmp\ncolours\na #10203 stone\npixels\naa\naa\n" },
        { "transparent bitmap", "write data/x.bmp\ncolours\na #102030 stone\npixels\na.\naa\n" },
        { "missing base", "base nothing\nwrite data/x.bmp\ncolours\na #102030 stone\npixels\na.\naa\n" },
        { "path outside", "write ../x.bmp\ncolours\na #102030 stone\npixels\naa\naa\n" },
        { "too many icon colours",
            [] {
                std::string text = "write data/x.ico\ncolours\n";
                std::string row;
                for (char c = 'a'; c <= 'q'; ++c) {
                    text += std::string(1, c) + " #" + std::string(5, '1') + c + "\n";
                    row += c;
                }
                return text + "pixels\n" + row + "\n";
            }() },
    };
    {
        // The faultless text must build first, or the cases below could fail for a reason they all
        // share.
        TempFolder folder;
        std::filesystem::create_directories(folder.path() / "pictures");
        folder.write("pictures/x.txt", good);
        EXPECT_EQ(art::buildAll(folder.path()).size(), 1u);
    }
    for (const Case& c : cases) {
        TempFolder folder;
        std::filesystem::create_directories(folder.path() / "pictures");
        folder.write("pictures/x.txt", c.text);
        try {
            art::buildAll(folder.path());
            ADD_FAILURE() << c.what << ": no error";
        } catch (const art::SourceError& error) {
            EXPECT_NE(std::strstr(error.what(), "x.txt"), nullptr) << c.what << ": " << error.what();
        }
    }
}

int main(int argc, char** argv)
{
    // QImage finds the icon decoder as a plugin, which needs an application object.
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
