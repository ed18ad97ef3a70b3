#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "checker/levelcheck.h"
#include "checker/textlevel.h"
#include "tests/checker/levelvariants.h"

namespace {

const std::filesystem::path kLevelTexts = KNABBEL_LEVEL_TEXTS;

// Each shipped level is the file its drawing gives, byte for byte.
TEST(ShippedLevels, AreTheirDrawings)
{
    for (int number = 1; number <= 10; ++number) {
        SCOPED_TRACE(shippedName(number));
        std::ifstream in(kLevelTexts / ("level" + std::to_string(number) + ".txt"), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        const auto bytes = checker::levelFromText(text.str(), error);
        ASSERT_TRUE(bytes) << error;
        EXPECT_EQ(*bytes, shippedBytes(number));
    }
}

// The classes of a level at 2000 games a bot for the seeds 1 to 5, the same
// for every seed: a level near a bound names both neighbours every time
// rather than one or the other by the draw.
std::vector<checker::Classes> classesOverSeeds(const std::string& bytes)
{
    checker::CheckOptions options;
    options.games = 2000;
    std::vector<checker::Classes> classes;
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        options.seed = seed;
        const checker::LevelReport report
            = checker::checkLevel("Level.lvl", bytes, datafolder::DataFolder(kShippedData), options);
        EXPECT_TRUE(report.play);
        if (!report.play)
            return classes;
        classes.push_back(report.play->difficulty);
        EXPECT_EQ(checker::difficultyName(classes.back()), checker::difficultyName(classes.front())) << "seed " << seed;
    }
    return classes;
}

// The campaign begins easy and ends hard, and each class holds at least
// three levels that are of it alone; the chain test keeps the order in
// between.
TEST(ShippedLevels, ClimbFromLeichtToSchwerForEverySeed)
{
    const auto only = [](checker::Difficulty difficulty) { return checker::Classes { difficulty, difficulty }; };
    std::map<checker::Difficulty, int> levels;
    std::vector<checker::Classes> classes;
    for (int number = 1; number <= 10; ++number) {
        SCOPED_TRACE(shippedName(number));
        classes.push_back(classesOverSeeds(shippedBytes(number)).front());
        if (classes.back().single())
            ++levels[classes.back().lowest];
    }
    EXPECT_EQ(classes.front(), only(checker::Difficulty::Leicht));
    EXPECT_EQ(classes.back(), only(checker::Difficulty::Schwer));
    for (const checker::Difficulty difficulty :
        { checker::Difficulty::Leicht, checker::Difficulty::Mittel, checker::Difficulty::Schwer })
        EXPECT_GE(levels[difficulty], 3) << checker::difficultyName(difficulty);
}

// Boards drawn to lie within some 2 points of a bound of the score, or of
// the half of its games the bot must win.
TEST(NearABound, TheSameClassForEverySeed)
{
    const std::vector<std::string> drawings = nearBoundDrawings();
    ASSERT_GE(drawings.size(), 9u);
    for (const std::string& drawing : drawings) {
        SCOPED_TRACE(drawing);
        classesOverSeeds(nearBoundLevel(drawing));
    }
}

} // namespace
