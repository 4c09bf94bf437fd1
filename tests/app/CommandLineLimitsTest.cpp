// The whole-number options at the edges of what they take. The seed's top, 4294967295, does not fit
// a 32-bit long: the browser build (wasm32) runs this file too, where such a long would read it as
// -1 and reject it.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LimitCase {
    std::vector<std::string> args;
    bool accepted;
};

TEST(CommandLineLimits, WholeNumberOptionsTakeTheirLimitsAndNothingBeyond) {
    const std::vector<LimitCase> cases = {
        {{"--seed", "0"}, true},
        {{"--seed", "4294967295"}, true},
        {{"--seed", "4294967296"}, false},
        {{"--seed", "-1"}, false},
        {{"--seed", "18446744073709551616"}, false},
        {{"--frames", "10000000"}, true},
        {{"--frames", "10000001"}, false},
        {{"--window", "16384x120"}, true},
        {{"--window", "16385x120"}, false},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        if (c.accepted) {
            EXPECT_NO_THROW(app::parseCommandLine(c.args));
        } else {
            EXPECT_THROW(app::parseCommandLine(c.args), app::UsageError);
        }
    }
}

TEST(CommandLineLimits, TheLargestSeedIsKeptWhole) {
    const app::Options o = app::parseCommandLine({"--seed", "4294967295"});
    ASSERT_TRUE(o.seed.has_value());
    EXPECT_EQ(*o.seed, 4294967295u);
}

} // namespace
