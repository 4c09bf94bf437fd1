#pragma once
// A fresh launch with the game's real ad object in a splash-like scene (build index 0), the network
// reachable, and the simulated ad service as its defaults leave it: every format fills after a short
// latency. Cases change the service's settings or the behaviours' fields before the first frame.
#include "EngineTest.h"

#include "ads/AdCallScriptBannerAll.h"
#include "ads/AdCallScriptsInterstitialAll.h"
#include "ads/TestModesAllNetworks.h"
#include "content/scenes/Scenes.h"
#include "platform/ads/AdSdks.h"
#include "platform/app/Network.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/scenes/Scene.h"
#include "platform/scenes/SceneManager.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace rw::test {

class AdTest : public EngineTest {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        EngineTest::SetUp();
        Network::overrideReachable(1);
    }
    void TearDown() override {
        Network::overrideReachable(-1);
        EngineTest::TearDown();
    }

    // Scene 0 holds the ad object and whatever `extra` adds; scene 1 is an empty scene to go to.
    void launch(const std::function<void()>& extra = {}) {
        SceneManager::setBuildList({{"Splash", {}, [extra](Scene&) {
                                         content::buildAdObject();
                                         if (extra) extra();
                                     }},
                                    {"Next", {}, [](Scene&) { GameObject::create("NextMarker"); }}});
        SceneManager::loadNow(0);
        adObject = GameObject::find("AdCallScriptPrefab");
        interstitials = adObject->getComponent<AdCallScriptsInterstitialAll>();
        banners = adObject->getComponent<AdCallScriptBannerAll>();
    }

    static SimulatedAds& sim() { return AdSdks::simulation(); }
    static void set(AdNetwork n, AdFormat f, const std::function<void(AdFormatSettings&)>& change) {
        AdFormatSettings s = sim().settings(n, f);
        change(s);
        sim().configure(n, f, s);
    }
    static void noFill(AdNetwork n, AdFormat f) {
        set(n, f, [](AdFormatSettings& s) { s.fill = false; });
    }
    // Lets `seconds` of frame time pass, one frame at a time.
    static void run(double seconds) {
        const int n = static_cast<int>(seconds / kFrame + 0.5);
        frames(n, kFrame);
    }

    static std::vector<AdRequestRecord> requestsOf(AdNetwork n, AdFormat f) {
        std::vector<AdRequestRecord> out;
        for (const AdRequestRecord& r : sim().requests(n))
            if (r.format == f) out.push_back(r);
        return out;
    }
    static std::size_t requestCount(AdNetwork n, AdFormat f) { return requestsOf(n, f).size(); }
    static std::size_t totalRequests() {
        std::size_t n = 0;
        for (AdNetwork net : kAdNetworks) n += sim().requests(net).size();
        return n;
    }
    static std::optional<AdNetwork> onScreen() {
        const auto ad = sim().fullScreenAd();
        return ad ? std::optional<AdNetwork>(ad->network) : std::nullopt;
    }
    static std::vector<AdNetwork> bannersUp() {
        std::vector<AdNetwork> out;
        for (const BannerOnScreen& b : sim().banners()) out.push_back(b.network);
        return out;
    }
    static long logged(const std::string& text) {
        const auto& l = Log::lines();
        return std::count_if(l.begin(), l.end(), [&](const LogLine& line) { return line.text == text; });
    }

    GameObject* adObject = nullptr;
    AdCallScriptsInterstitialAll* interstitials = nullptr;
    AdCallScriptBannerAll* banners = nullptr;
};

} // namespace rw::test
