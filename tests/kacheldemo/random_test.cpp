#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

#include "kacheldemo/systemrandom.h"
#include "kacheldemo/terrain.h"

namespace kacheldemo {
namespace {

TEST(DemoRandom, DrawsFollowTheTableOverManyDraws)
{
    constexpr int kDraws = 100000;
    SystemRandom random;
    std::array<int, 5> counts {};
    for (int i = 0; i < kDraws; ++i) {
        const double r = random.next();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        ++counts.at(drawOf(r));
    }

    const double chances[] = { 0.0, 1.0 / 6, 1.0 / 3, 1.0 / 3, 1.0 / 6 };
    double chiSquare = 0;
    for (int draw = 1; draw <= 4; ++draw) {
        const double expected = kDraws * chances[draw];
        chiSquare += (counts[draw] - expected) * (counts[draw] - expected) / expected;
    }
    // Three degrees of freedom: a fair generator exceeds 40 about once in 10^8 runs.
    EXPECT_LT(chiSquare, 40.0) << counts[1] << " " << counts[2] << " " << counts[3] << " " << counts[4];
}

TEST(DemoRandom, ConsecutiveDrawsAreIndependent)
{
    constexpr int kPairs = 50000;
    SystemRandom random;
    int sameTile = 0;
    for (int i = 0; i < kPairs; ++i) {
        const double first = random.next();
        const double second = random.next();
        ASSERT_NE(first, second) << "pair " << i;
        sameTile += tileOf(drawOf(first)) == tileOf(drawOf(second));
    }
    // Independent draws give the same tile with 1/36 + 1/9 + 1/4 = 7/18; a
    // generator that repeats itself gives it every time. Six sigma either side.
    const double p = 7.0 / 18.0;
    const double sigma = std::sqrt(p * (1 - p) / kPairs);
    EXPECT_NEAR(static_cast<double>(sameTile) / kPairs, p, 6 * sigma);
}

TEST(DemoRandom, GeneratorsMadeAtOnceStartApart)
{
    // Made within the same clock tick, a clock-only seed would give them all
    // the same first draw.
    std::set<double> firsts;
    for (int i = 0; i < 100; ++i)
        firsts.insert(SystemRandom().next());
    EXPECT_EQ(firsts.size(), 100u);
}

} // namespace
} // namespace kacheldemo
