/*
 * Samples the random draws to check their bounds and repeatability, and checks whole-number
 * formatting against a table of ties. The integer tests compare the set of 2000 draws with the
 * full expected set, so a stray value fails them and so does one that never turns up.
 */
#include "EngineTest.h"

#include "platform/app/Format.h"
#include "platform/core/Random.h"

#include <set>

namespace rw::test {
namespace {

using RandomDraws = EngineTest;

TEST_F(RandomDraws, WholeNumberDrawExcludesUpperBound) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::range(0, 4));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(RandomDraws, ReversedBoundsDrawAboveTheLowerAndUpToTheUpper) {
    // The first bound stays the included one: 3 can come up, -3 cannot.
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::range(3, -3));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2, 3}));
    EXPECT_EQ(Random::range(5, 5), 5);
}

TEST_F(RandomDraws, RealDrawStaysInsideBothEnds) {
    for (int i = 0; i < 2000; ++i) {
        const float f = Random::range(-1.5f, 2.5f);
        EXPECT_GE(f, -1.5f);
        EXPECT_LE(f, 2.5f);
        EXPECT_LE(glm::length(Random::insideUnitSphere()), 1.f + 1e-6f);
    }
}

TEST_F(RandomDraws, SameSeedSameSequence) {
    Random::seed(42);
    std::vector<std::uint32_t> a;
    for (int i = 0; i < 10; ++i) a.push_back(static_cast<std::uint32_t>(Random::range(0, 1000000)));
    Random::seed(42);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a[static_cast<std::size_t>(i)], static_cast<std::uint32_t>(Random::range(0, 1000000)));
}

TEST(WholeNumbers, RoundToNearestTiesToEven) {
    // -0.5 must lose its sign as well as its fraction and show "0".
    const std::pair<double, const char*> cases[] = {{2.5, "2"}, {3.5, "4"}, {-0.5, "0"}, {1.49, "1"}, {7.0, "7"}, {-2.5, "-2"}};
    for (auto [v, shown] : cases) EXPECT_EQ(showWhole(v), shown) << v;
}

} // namespace
} // namespace rw::test
