/*
 * Checks the autopilot's steering arithmetic and scorecard text through static calls on plain
 * values, with no engine or run behind them.
 */
#include "app/Autopilot.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using app::Autopilot;
using Span = Autopilot::Span;

// Pairs bring their own equality and print readably when a case fails.
std::vector<std::pair<float, float>> flat(const std::vector<Span>& spans) {
    std::vector<std::pair<float, float>> out;
    for (const Span& s : spans) out.emplace_back(s.lo, s.hi);
    return out;
}

TEST(AutopilotSteering, GapsAreTheRoadLeftOverByTheWrecks) {
    using P = std::vector<std::pair<float, float>>;
    const Span road{-4.f, 4.f};
    struct Case {
        const char* name;
        std::vector<Span> blocked;
        P gaps;
    };
    // Gap ends are exact copies of road or wreck ends, so floats compare with plain equality. The
    // unsorted pair merges to -3..2, leaving -4..-3 and 2..4.
    const Case cases[] = {
        {"open road", {}, P{{-4.f, 4.f}}},
        {"one wreck in the middle", {{-1.f, 1.f}}, P{{-4.f, -1.f}, {1.f, 4.f}}},
        {"overlapping wrecks, unsorted", {{0.5f, 2.f}, {-3.f, 1.f}}, P{{-4.f, -3.f}, {2.f, 4.f}}},
        {"wrecks past the road's edges", {{-9.f, -2.f}, {3.f, 9.f}}, P{{-2.f, 3.f}}},
        {"a wall", {{-5.f, 0.f}, {-0.1f, 5.f}}, P{}},
    };
    for (const Case& c : cases) EXPECT_EQ(flat(Autopilot::freeGaps(road, c.blocked)), c.gaps) << c.name;
}

TEST(AutopilotSteering, AimsInsideTheNearestGapOrHoldsWhereItIsSafe) {
    const std::vector<Span> gaps{{-4.f, -1.f}, {1.f, 1.5f}, {2.f, 4.f}};
    struct Case {
        float x;
        // The inset is 0.35: from 5 the aim is 4 - 0.35 = 3.65. The gap 1..1.5 is narrower than
        // two insets, hence 1.25.
        float aim;
    };
    // Safe where it is: stays. Inside a gap's edge: moves in by the inset. Between gaps: the
    // nearest one. A gap too narrow for the inset: its middle.
    for (const Case& c : {Case{-2.f, -2.f}, Case{-1.1f, -1.35f}, Case{-0.2f, -1.35f}, Case{1.2f, 1.25f},
                          Case{5.f, 3.65f}}) {
        // The fallback 99 lies far off every gap, so using it wrongly would show.
        EXPECT_FLOAT_EQ(Autopilot::aimWithin(gaps, c.x, 99.f), c.aim) << c.x;
    }
    EXPECT_FLOAT_EQ(Autopilot::aimWithin({}, 0.3f, 0.3f), 0.3f) << "no gap: keep the fallback";
}

TEST(AutopilotSteering, TheScorecardPrintsOneValueALine) {
    Autopilot::Result r;
    r.kills = 7;
    r.cash = 45;
    r.distance = 350;
    r.bestDistance = 350;
    r.newBest = true;
    // Program tests parse such lines as key, space, number.
    EXPECT_EQ(Autopilot::describe(r), "kills 7\ncash 45\ndistance 350 m\nbest distance 350 m (new best)\n");
}

} // namespace
