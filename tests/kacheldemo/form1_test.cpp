/*
 * Runs the demo's form and its tile rule without any window. Fake dialogs, pictures and random
 * numbers all write to one shared log, so a test can compare the order of calls across the three.
 * Fixed random values decide which tiles are drawn, which makes the whole log predictable.
 * Form_Load is then judged by that log, by the pictures left in the cells and by the status it
 * returns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "kacheldemo/form1.h"
#include "kacheldemo/terrain.h"

namespace kacheldemo {
namespace {

// What the rules asked of the outside world, in the order they asked.
using Log = std::vector<std::string>;

// Answers OK at once and keeps the styles apart from the log, so texts and styles can be compared
// separately.
class RecordingDialogs : public Dialogs {
public:
    explicit RecordingDialogs(Log& log)
        : log_(log)
    {
    }
    int messageBox(const std::string& text, int style) override
    {
        log_.push_back("box " + text);
        styles.push_back(style);
        return boxanswer::kOk;
    }
    std::string inputBox(const std::string&, const std::string&, const std::string&) override
    {
        log_.push_back("input box");
        return {};
    }
    std::vector<int> styles;

private:
    Log& log_;
};

class RecordingPictures : public PictureLoader {
public:
    explicit RecordingPictures(Log& log)
        : log_(log)
    {
    }
    PicturePtr load(const std::filesystem::path& file) override
    {
        // Logged before the file is looked up, so a failed load also leaves its entry.
        log_.push_back("load " + file.string());
        if (missing.count(file.string()))
            return nullptr;
        // Only successful loads are kept, in order, so made[i] is the picture cell i should hold.
        made.push_back(std::make_shared<Picture>(file));
        return made.back();
    }
    PicturePtr builtIn(BuiltInPicture which) override
    {
        // Built-in pictures are not logged; the logs the tests compare hold tile loads alone.
        return std::make_shared<Picture>(which == BuiltInPicture::Typ ? "sprite" : "another program's picture");
    }

    std::set<std::string> missing;
    std::vector<PicturePtr> made;

private:
    Log& log_;
};

// Hands out the given values round and round.
class FixedRandom : public RandomSource {
public:
    FixedRandom(Log& log, std::vector<double> values)
        : log_(log)
        , values_(std::move(values))
    {
    }
    double next() override
    {
        log_.push_back("draw");
        // The values 0.0 and 0.4 give 0.0, 0.4, 0.0 and so on. The list must not be empty, as the
        // remainder would then divide by zero.
        return values_[next_++ % values_.size()];
    }

private:
    Log& log_;
    std::vector<double> values_;
    std::size_t next_ = 0;
};

// The order of the members matters: the fakes hold references to the log, and the form is built on
// the fakes, so the log comes first and the form last.
struct Demo {
    explicit Demo(std::vector<double> values)
        : random(log, std::move(values))
    {
    }
    Log log;
    RecordingDialogs dialogs { log };
    RecordingPictures pictures { log };
    FixedRandom random;
    Form1 form { Platform { pictures, dialogs, random } };
};

// r for which 3 x r + 1 is exactly the given value, and its nearest neighbours
// below and above that land on either side of it.
double exactly(double value) { return (value - 1.0) / 3.0; }
double justBelow(double value)
{
    double r = exactly(value);
    // Goes down one representable number at a time. It is a loop because rounding in 3 x r + 1 can
    // swallow a single step and still give the boundary value.
    while (3.0 * r + 1.0 >= value)
        r = std::nextafter(r, 0.0);
    return r;
}
double justAbove(double value)
{
    double r = exactly(value);
    while (3.0 * r + 1.0 <= value)
        r = std::nextafter(r, 1.0);
    return r;
}

TEST(DemoTerrain, RoundsHalvesToEvenAtTheBoundaries)
{
    // If rounding missed a half, the rows below would test a point beside the boundary instead of
    // the boundary.
    for (const double half : { 1.5, 2.5, 3.5 })
        ASSERT_EQ(3.0 * exactly(half) + 1.0, half) << "the boundary itself must be hit";

    // Halves go to the even neighbour: 1.5 and 2.5 both become 2, while 3.5 becomes 4. Draw 2
    // therefore owns both of its ends, and draws 3 and 4 share the sand tile. The last row is the
    // largest r below 1 and must still give 4.
    const struct {
        double r;
        std::int16_t draw;
        std::string_view tile;
    } cases[] = {
        { 0.0, 1, "beton.bmp" },
        { justBelow(1.5), 1, "beton.bmp" },
        { exactly(1.5), 2, "gras.bmp" },
        { justAbove(1.5), 2, "gras.bmp" },
        { justBelow(2.5), 2, "gras.bmp" },
        { exactly(2.5), 2, "gras.bmp" },
        { justAbove(2.5), 3, "sand.bmp" },
        { justBelow(3.5), 3, "sand.bmp" },
        { exactly(3.5), 4, "sand.bmp" },
        { justAbove(3.5), 4, "sand.bmp" },
        { std::nextafter(1.0, 0.0), 4, "sand.bmp" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(drawOf(c.r), c.draw) << "r = " << c.r;
        EXPECT_EQ(tileOf(drawOf(c.r)), c.tile) << "r = " << c.r;
    }
}

TEST(DemoForm1Load, ShowsTheBoxReadingZeroBeforeAnyDrawOrPicture)
{
    Demo demo({ 0.9 });
    demo.form.Form_Load();

    ASSERT_FALSE(demo.log.empty());
    ASSERT_EQ(demo.log.front(), "box 0");
    // Comparing the whole list also proves that a successful load shows no second box.
    EXPECT_EQ(demo.dialogs.styles, std::vector { boxstyle::kOk });
}

TEST(DemoForm1Load, FillsEveryCellOnceInAscendingOrder)
{
    // Draws 1, 2, 3, 4 over and over.
    Demo demo({ 0.0, 0.4, 0.6, 0.9 });
    // The cells start empty, so a picture found later was put there by Form_Load.
    for (const Image& cell : demo.form.bild1)
        ASSERT_EQ(cell.Picture, nullptr);

    EXPECT_EQ(demo.form.Form_Load(), std::nullopt);

    Log expected { "box 0" };
    // 3 x r + 1 gives 1.0, 2.2, 2.8 and 3.7 for the four values, which round to 1, 2, 3 and 4.
    // Sand stands twice because draws 3 and 4 both mean sand.
    const char* const cycle[] = { "beton.bmp", "gras.bmp", "sand.bmp", "sand.bmp" };
    for (int i = 0; i < layout::kCells; ++i) {
        expected.push_back("draw");
        expected.push_back(std::string("load ") + cycle[i % 4]);
    }
    EXPECT_EQ(demo.log, expected);

    // The loop below indexes this list, so a wrong count has to end the test here.
    ASSERT_EQ(demo.pictures.made.size(), 16u);
    for (int i = 0; i < layout::kCells; ++i)
        EXPECT_EQ(demo.form.bild1[i].Picture, demo.pictures.made[i]) << "cell " << i;
    EXPECT_EQ(demo.form.Typ.Picture->source(), "sprite");
}

TEST(DemoForm1Load, MissingTileShowsItsBoxAndEndsWithStatusOne)
{
    // The filled count is the number of cells done before the failure. With 0.4, 0.6 and 0.0 the
    // tiles are grass, sand and concrete, so a missing concrete tile fails on the third cell and
    // leaves 2 filled.
    const struct {
        std::string missing;
        std::vector<double> values;
        std::optional<int> status;
        int filled;
    } cases[] = {
        // Concrete, then grass: the second cell fails.
        { "gras.bmp", { 0.0, 0.4 }, 1, 1 },
        { "sand.bmp", { 0.9 }, 1, 0 },
        { "beton.bmp", { 0.4, 0.6, 0.0 }, 1, 2 },
        // A missing tile that is never drawn does not stop the demo.
        { "gras.bmp", { 0.0, 0.6, 0.9 }, std::nullopt, 16 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        Demo demo(c.values);
        demo.pictures.missing = { c.missing };

        EXPECT_EQ(demo.form.Form_Load(), c.status);

        int filled = 0;
        for (const Image& cell : demo.form.bild1)
            filled += cell.Picture != nullptr;
        EXPECT_EQ(filled, c.filled);
        // A row without a status ran to the end, so it has no failure box to check.
        if (!c.status)
            continue;
        EXPECT_EQ(demo.log.back(),
            "box Das Bild " + c.missing + " fehlt im aktuellen Ordner oder kann nicht geladen werden.");
        EXPECT_EQ(demo.dialogs.styles, (std::vector { boxstyle::kOk, boxstyle::kWarning }));
        // The failing load stands directly before its box, so no further draw or load came between
        // them.
        EXPECT_EQ(demo.log[demo.log.size() - 2], "load " + c.missing) << "nothing drawn after the failure";
    }
}

} // namespace
} // namespace kacheldemo
