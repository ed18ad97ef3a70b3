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

// The campaign begins easy and ends hard, and each class holds at least
// three levels; the chain test keeps the order in between.
TEST(ShippedLevels, ClimbFromLeichtToSchwer)
{
    checker::CheckOptions options;
    std::map<checker::Difficulty, int> levels;
    std::vector<checker::Difficulty> classes;
    for (int number = 1; number <= 10; ++number) {
        const checker::LevelReport report = checker::checkLevelFile(
            kShippedData / shippedName(number), datafolder::DataFolder(kShippedData), options);
        EXPECT_EQ(report.faults, std::vector<std::string> {}) << shippedName(number);
        ASSERT_TRUE(report.play);
        classes.push_back(report.play->difficulty);
        ++levels[report.play->difficulty];
    }
    EXPECT_EQ(classes.front(), checker::Difficulty::Leicht);
    EXPECT_EQ(classes.back(), checker::Difficulty::Schwer);
    for (const checker::Difficulty difficulty :
        { checker::Difficulty::Leicht, checker::Difficulty::Mittel, checker::Difficulty::Schwer })
        EXPECT_GE(levels[difficulty], 3) << checker::difficultyName(difficulty);
}

} // namespace
