/*
 * Checks parseAdConfig from both sides: one document whose values must reach the right network and
 * format while the rest keep their defaults, and a table of bad documents that must each throw
 * AdConfigError. The file name passed as the second argument only has to turn up in the messages,
 * so the text is given inline.
 */
#include "platform/ads/AdConfigFile.h"

#include <gtest/gtest.h>

#include <string>

namespace rw {
namespace {

TEST(AdConfigFile, SetsWhatItNamesAndLeavesTheRestAtTheDefaults) {
    const AdServiceConfig c = parseAdConfig(R"({
        "applovin": {"interstitial": {"fill": false, "latency": 2, "expire": 30},
                     "rewarded": {"failCode": -1009, "outcome": "skipped", "duration": 3, "autoClose": 1.5}},
        "velmo": {"placements": {"bonusVideo": "rewarded"}},
        "admob": {}
    })", "ads.json");
    const AdFormatSettings& i = c.at(AdNetwork::AppLovin, AdFormat::Interstitial);
    EXPECT_FALSE(i.fill);
    EXPECT_EQ(i.latency, 2.0);
    EXPECT_EQ(i.expire, 30.0);
    const AdFormatSettings& r = c.at(AdNetwork::AppLovin, AdFormat::Rewarded);
    EXPECT_EQ(r.failCode, -1009);
    EXPECT_EQ(r.outcome, VideoOutcome::Skipped);
    EXPECT_EQ(r.duration, 3.0);
    EXPECT_EQ(r.autoClose, 1.5);
    const AdFormatSettings defaults;
    // The document names this network with an empty object, so its banner must match freshly
    // constructed settings.
    const AdFormatSettings& b = c.at(AdNetwork::AdMob, AdFormat::Banner);
    EXPECT_TRUE(b.fill);
    EXPECT_EQ(b.latency, defaults.latency);
    // With no code given, failCode tests as false. The -1009 above shows that negative codes are
    // accepted.
    EXPECT_FALSE(b.failCode);
    // Stops the case here if the list is empty, since the next lines index its first element.
    ASSERT_EQ(c.placements.size(), 1u);
    EXPECT_EQ(c.placements[0].placement, "bonusVideo");
    EXPECT_EQ(c.placements[0].format, AdFormat::Rewarded);
}

TEST(AdConfigFile, BadInputNamesTheFileAndTheKeyOrLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"admob": {"banner": {"latency": -1}}})", "ads.json: admob.banner.latency: needs seconds from 0 to 86400, not -1"},
        {R"({"admob": {"banner": {"expire": 1e9}}})", "ads.json: admob.banner.expire: needs seconds"},
        {R"({"admob": {"banner": {"latency": "1"}}})", "ads.json: admob.banner.latency: needs a number of seconds"},
        {R"({"unity": {}})", "ads.json: unity: unknown ad network"},
        {R"({"admob": {"video": {}}})", "ads.json: admob.video: unknown ad format"},
        {R"({"admob": {"banner": {"fil": true}}})", "ads.json: admob.banner.fil: unknown setting"},
        {R"({"admob": {"banner": {"fill": "yes"}}})", "ads.json: admob.banner.fill: needs true or false"},
        {R"({"admob": {"banner": {"failCode": 2.5}}})", "ads.json: admob.banner.failCode: needs a whole number"},
        {R"({"admob": {"rewarded": {"outcome": "won"}}})", "ads.json: admob.rewarded.outcome: needs finished"},
        {R"({"velmo": {"placements": {"x": "popup"}}})", "ads.json: velmo.placements.x: needs a format"},
        {R"({"admob": []})", "ads.json: admob: needs an object of formats"},
        {R"([1, 2])", "ads.json: needs a JSON object"},
        {"{\n \"admob\": {\n", "ads.json: not valid JSON: [json.exception.parse_error.101] parse error at line 3"},
    };
    for (const Case& c : cases) {
        // An accepted document is recorded as a failure and the loop goes on, so one run reports
        // every bad row. An exception of another type is not caught here and fails the whole case.
        try {
            parseAdConfig(c.text, "ads.json");
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const AdConfigError& e) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test and a row may leave out the end of a message.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

} // namespace
} // namespace rw
