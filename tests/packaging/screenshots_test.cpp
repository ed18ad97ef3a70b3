#include <QApplication>
#include <QFontDatabase>

#include <gtest/gtest.h>

#include "tests/packaging/screenshots.h"

namespace {

const std::filesystem::path kProject = KNABBEL_SOURCE_DIR;
const std::filesystem::path kShipped = KNABBEL_SHIPPED_PROGRAM;

int differingPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

// The pictures in README.md show the windows as they are now: a change to a
// window, a picture or the first level that shows must bring new pictures.
TEST(Screenshots, TheCheckedInPicturesAreWhatTheWindowsShowNow)
{
    // Without them every letter would differ, and the pictures are not what is wrong.
    for (const char* family : { "DejaVu Sans", "Liberation Sans" })
        ASSERT_TRUE(QFontDatabase::families().contains(QLatin1String(family)))
            << family << " is not installed: scripts/install-deps test installs it";
    const std::vector<screenshots::Screenshot> shots = screenshots::take(kShipped);
    ASSERT_EQ(shots.size(), 3u);
    for (const screenshots::Screenshot& shot : shots) {
        const QImage checkedIn
            = QImage(QString::fromStdString((kProject / shot.file).string())).convertToFormat(QImage::Format_RGB32);
        const std::string stale = shot.file.string()
            + " is stale; run make screenshots and commit it (a change to data/ shows once git has it staged).";
        ASSERT_EQ(checkedIn.size(), shot.image.size()) << stale;
        EXPECT_EQ(differingPixels(checkedIn, shot.image), 0) << "pixels differ from the window now. " << stale;
    }
}

// Two renderings are alike to the pixel, or the check above could never hold.
TEST(Screenshots, AreTheSameEachTimeTheyAreTaken)
{
    const std::vector<screenshots::Screenshot> first = screenshots::take(kShipped);
    const std::vector<screenshots::Screenshot> second = screenshots::take(kShipped);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i].image, second[i].image) << first[i].file;
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    screenshots::prepare(kProject);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
