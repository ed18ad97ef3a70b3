/*
 * Runs the shipped levels and the test fixtures through the two checks the fuzz targets use; each
 * check returns its complaints as strings, so an empty list is a pass.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz/levelcheck.h"
#include "fuzz/readercheck.h"
#include "tests/support/tempfolder.h"

namespace {

// Looks only at the folder itself, not below it, and matches the extension by exact letter case;
// the order of the result is unspecified.
std::vector<std::filesystem::path> levelsIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".lvl")
            files.push_back(entry.path());
    return files;
}

// The seed corpus of the level fuzz targets, through the same checks, in every build.
TEST(FuzzChecks, HoldForEverySeedOfTheCorpus)
{
    std::vector<std::filesystem::path> seeds = levelsIn(KNABBEL_DATA_DIR);
    const std::vector<std::filesystem::path> fixtures = levelsIn(KNABBEL_FIXTURES_DIR);
    // A wrong or emptied folder would otherwise leave the loop little to check and still pass.
    ASSERT_GE(seeds.size(), 5u);
    ASSERT_GE(fixtures.size(), 10u);
    seeds.insert(seeds.end(), fixtures.begin(), fixtures.end());

    TempFolder work;
    // One check serves all seeds in the same work folder, which is declared first so that it
    // outlives the check.
    robustness::LevelCheck check(work.path());
    for (const auto& seed : seeds) {
        SCOPED_TRACE(seed.filename().string());
        const std::string bytes = readFileBytes(seed);
        EXPECT_EQ(robustness::checkReader(bytes), std::vector<std::string> {});
        EXPECT_EQ(check.run(bytes), std::vector<std::string> {});
    }
}

} // namespace
