/*
 * Pins down which result the ad guard returns as the ad object, the network and the named
 * behaviour are present or missing. A fake behaviour counts the calls that reach it, and the
 * captured log shows whether the guard said anything. Together the cases fix the order of the
 * checks: the ad object first, then reachability, then the behaviour and its operation.
 */
#include "EngineTest.h"

#include "ads/AdCallGuard.h"
#include "platform/app/Network.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

#include <string>
#include <vector>

namespace rw::test {
namespace {

// Stands in for the interstitial mediation: the guard knows it only by its class name.
class FakeInterstitial : public Behaviour {
public:
    // Has to match the name the guard asks for, or the online case would end in NoSuchBehaviour
    // instead of Called.
    const char* className() const override { return "AdCallScriptsInterstitialAll"; }
    int shown = 0;
    void ShowAllInterstitialAds() { ++shown; }
    const CallTable& calls() const override {
        static const CallTable table = CallTable().on("ShowAllInterstitialAds", &FakeInterstitial::ShowAllInterstitialAds);
        return table;
    }
};

class AdGuard : public EngineTest {
protected:
    void TearDown() override {
        // Set back to -1 so that the 0 or 1 a case forced does not carry over into the next test.
        Network::overrideReachable(-1);
        EngineTest::TearDown();
    }
    static std::vector<std::string> logged() {
        std::vector<std::string> out;
        for (const LogLine& l : Log::lines()) out.push_back(l.text);
        return out;
    }
};

TEST_F(AdGuard, WithoutTheAdObjectNothingHappensAndNothingIsLogged) {
    // Offline on purpose: getting NoAdObject rather than Offline proves that the object is looked
    // for before the network is tested.
    Network::overrideReachable(0);
    EXPECT_EQ(requestInterstitial(), AdCallResult::NoAdObject);
    GameObject* hidden = GameObject::create("AdCallScriptPrefab");
    auto* ads = hidden->addComponent<FakeInterstitial>();
    hidden->setActive(false); // lookups see active objects only
    EXPECT_EQ(requestInterstitial(), AdCallResult::NoAdObject);
    EXPECT_EQ(ads->shown, 0);
    EXPECT_TRUE(logged().empty());
}

TEST_F(AdGuard, OfflineLogsThePlaceholderLineAndCallsNothing) {
    auto* ads = GameObject::create("AdCallScriptPrefab")->addComponent<FakeInterstitial>();
    Network::overrideReachable(0);
    EXPECT_EQ(requestInterstitial(), AdCallResult::Offline);
    EXPECT_EQ(ads->shown, 0);
    // Compares the whole log, so a second line would fail the case as surely as a missing one.
    EXPECT_EQ(logged(), (std::vector<std::string>{"Put your functionality here"}));
}

TEST_F(AdGuard, OnlineCallsTheNamedOperationOfTheNamedBehaviour) {
    auto* ads = GameObject::create("AdCallScriptPrefab")->addComponent<FakeInterstitial>();
    Network::overrideReachable(1);
    EXPECT_EQ(requestInterstitial(), AdCallResult::Called);
    EXPECT_EQ(ads->shown, 1);
    // Another behaviour's name, or an operation the behaviour lacks, reaches nothing and logs nothing.
    EXPECT_EQ(callAdOperation("AdCallScriptBannerAll", "ShowAllBannerAds"), AdCallResult::NoSuchBehaviour);
    // The behaviour exists here and only the operation is missing, yet the result is the same as
    // for an unknown behaviour.
    EXPECT_EQ(callAdOperation("AdCallScriptsInterstitialAll", "ShowAllBannerAds"), AdCallResult::NoSuchBehaviour);
    EXPECT_EQ(ads->shown, 1);
    EXPECT_TRUE(logged().empty());
}

TEST_F(AdGuard, AdObjectWithoutTheBehaviourYetIsQuiet) {
    GameObject::create("AdCallScriptPrefab");
    // Online, so the missing behaviour is the one thing left to stop the call.
    Network::overrideReachable(1);
    EXPECT_EQ(requestInterstitial(), AdCallResult::NoSuchBehaviour);
    EXPECT_TRUE(logged().empty());
}

} // namespace
} // namespace rw::test
