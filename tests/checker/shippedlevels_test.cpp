#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "levelcheck.h"
#include "tempfolder.h"
#include "textlevel.h"

namespace {

const std::filesystem::path kShippedData = KNABBEL_DATA_DIR;
const std::filesystem::path kLevelTexts = KNABBEL_LEVEL_TEXTS;

std::string levelName(int number) { return number == 1 ? "Level1.lvl" : "level" + std::to_string(number) + ".lvl"; }

// Each shipped level is the file its drawing gives, byte for byte.
TEST(ShippedLevels, AreTheirDrawings)
{
    for (int number = 1; number <= 10; ++number) {
        SCOPED_TRACE(levelName(number));
        std::ifstream in(kLevelTexts / ("level" + std::to_string(number) + ".txt"), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        const auto bytes = checker::levelFromText(text.str(), error);
        ASSERT_TRUE(bytes) << error;
        EXPECT_EQ(*bytes, readFileBytes(kShippedData / levelName(number)));
    }
}

// The campaign begins easy and ends hard; the chain test in between keeps
// the order.
TEST(ShippedLevels, FirstIsLeichtAndLastIsSchwer)
{
    const checker::CheckOptions options;
    for (const auto& [number, difficulty] :
        { std::pair { 1, checker::Difficulty::Leicht }, std::pair { 10, checker::Difficulty::Schwer } }) {
        const checker::LevelReport report = checker::checkLevel(kShippedData / levelName(number), options);
        EXPECT_EQ(report.faults, std::vector<std::string> {});
        ASSERT_TRUE(report.play);
        EXPECT_EQ(report.play->difficulty, difficulty) << levelName(number) << ", score " << report.play->score;
    }
}

} // namespace
