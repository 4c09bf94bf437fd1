// The ad test panel: its buttons reach the mediation without the reachability test or consent, the
// Velmo banner is only ever hidden, a destroyed AdMob banner stays away until reloaded, and without
// the ad object every button is silent.
#include "AdTestSupport.h"

#include "ads/InterfaceBannerAdsButtonScript.h"
#include "ads/InterfaceInstersialAdsButtonScript.h"

namespace rw::test {
namespace {

using N = AdNetwork;
constexpr AdFormat kB = AdFormat::Banner;

// Puts both button behaviours on one panel and calls their operations directly, so these cases
// cover what the operations do and not how the scene binds them.
class TestPanel : public AdTest {
protected:
    void open() {
        // The panel is made inside the splash scene's own builder, next to the ad object. No frame
        // has run when open returns, so each case decides how much start-up time passes.
        launch([] {
            GameObject* panel = GameObject::create("AdTestPanel");
            panel->addComponent<InterfaceBannerAdsButtonScript>();
            panel->addComponent<InterfaceInstersialAdsButtonScript>();
        });
        GameObject* panel = GameObject::find("AdTestPanel");
        bannerButtons = panel->getComponent<InterfaceBannerAdsButtonScript>();
        interstitialButtons = panel->getComponent<InterfaceInstersialAdsButtonScript>();
    }
    InterfaceBannerAdsButtonScript* bannerButtons = nullptr;
    InterfaceInstersialAdsButtonScript* interstitialButtons = nullptr;
};

TEST_F(TestPanel, ShowAllBannersShowsOneBeforeConsentAndWithoutNetwork) {
    open();
    run(4);
    // Nothing is up before the press, so the banner found afterwards can only come from the
    // button.
    ASSERT_TRUE(bannersUp().empty());
    // Cut off only after the banners have had four seconds to load; what is tested is showing, not
    // loading.
    Network::overrideReachable(0);
    bannerButtons->ShowAllBanners();
    EXPECT_EQ(bannersUp().size(), 1u);
    // This is the line the ad guard logs when offline; its absence shows that the button does not
    // go through that check.
    EXPECT_EQ(logged("Put your functionality here"), 0);
    bannerButtons->HideAllBanners();
    EXPECT_TRUE(bannersUp().empty());
}

TEST_F(TestPanel, TheVelmoBannerIsOnlyHiddenSoShowBringsItBack) {
    open();
    run(4);
    bannerButtons->ShowVelmoBanner();
    ASSERT_EQ(bannersUp(), std::vector<N>{N::Velmo});
    bannerButtons->DestroyVelmoBanner();
    EXPECT_TRUE(bannersUp().empty());
    // No load and no frame lies between the two presses, so the banner can come back only if it
    // was kept.
    bannerButtons->ShowVelmoBanner();
    EXPECT_EQ(bannersUp(), std::vector<N>{N::Velmo});
}

TEST_F(TestPanel, ADestroyedAdMobBannerShowsNothingUntilANewOneHasLoaded) {
    open();
    run(4);
    bannerButtons->ShowAdmobBanner();
    ASSERT_EQ(bannersUp(), std::vector<N>{N::AdMob});
    bannerButtons->DsetroyAdmobBanner();
    EXPECT_TRUE(bannersUp().empty());
    // The same immediate second show as in the Velmo case, but here it has nothing left to show.
    bannerButtons->ShowAdmobBanner();
    EXPECT_TRUE(bannersUp().empty());
    bannerButtons->LoadAdmobBanner();
    // One second is 60 frames, enough for the simulated latency; the banner then still needs its
    // own show call.
    run(1);
    bannerButtons->ShowAdmobBanner();
    EXPECT_EQ(bannersUp(), std::vector<N>{N::AdMob});
}

TEST_F(TestPanel, EachLoadPressIsARequestButTheAppLovinHandlersAreSubscribedOnce) {
    open();
    run(3);
    // Counted after start-up has made its own requests, so only the presses below add to the
    // numbers.
    const std::size_t interstitialLoads = requestCount(N::AppLovin, AdFormat::Interstitial);
    const std::size_t bannerLoads = requestCount(N::AppLovin, kB);
    for (int i = 0; i < 3; ++i) {
        interstitialButtons->LoadAppLovinAdd();
        bannerButtons->LoadAppLovinBanner();
    }
    EXPECT_EQ(requestCount(N::AppLovin, AdFormat::Interstitial), interstitialLoads + 3);
    EXPECT_EQ(requestCount(N::AppLovin, kB), bannerLoads + 3);
    // Start-up and three presses have all loaded by now. With one subscription per load, a single
    // event would run the handler several times.
    EXPECT_EQ(AdSdks::appLovin().onInterstitialLoadFailed.handlerCount(), 1u);
    EXPECT_EQ(AdSdks::appLovin().onBannerAdLoaded.handlerCount(), 1u);
}

TEST_F(TestPanel, TheInterstitialButtonsShowWithoutTheReachabilityTest) {
    open();
    run(4);
    Network::overrideReachable(0);
    interstitialButtons->ShowAppLovinAdd();
    EXPECT_EQ(onScreen(), N::AppLovin);
    // The first ad has to be closed, and the close given two frames to take effect, before the
    // next show is judged.
    ASSERT_TRUE(sim().act(AdAction::Close));
    frames(2);
    // The network is still off here, so the combined button is covered by the same check as the
    // single one.
    interstitialButtons->ShowAllAdds();
    EXPECT_EQ(onScreen(), N::Velmo);
    EXPECT_EQ(logged("Put your functionality here"), 0);
}

TEST_F(TestPanel, WithoutTheAdObjectEveryButtonIsSilent) {
    // Sets its own build list because launch builds the ad object and then reads components from
    // it, which cannot work in a case about its absence.
    SceneManager::setBuildList({{"Panel", {}, [](Scene&) {
                                     GameObject* panel = GameObject::create("AdTestPanel");
                                     panel->addComponent<InterfaceBannerAdsButtonScript>();
                                     panel->addComponent<InterfaceInstersialAdsButtonScript>();
                                 }}});
    SceneManager::loadNow(0);
    GameObject* panel = GameObject::find("AdTestPanel");
    auto* b = panel->getComponent<InterfaceBannerAdsButtonScript>();
    auto* i = panel->getComponent<InterfaceInstersialAdsButtonScript>();
    for (const char* op : {"LoadVelmoBanner", "ShowVelmoBanner", "DestroyVelmoBanner", "LoadAdmobBanner", "ShowAdmobBanner",
                           "HideAdmobBanner", "DsetroyAdmobBanner", "LoadAppLovinBanner", "ShowAppLovinBanner",
                           "HideAppLovinBanner", "LoadAddcolonyBanner", "ShowAddcolonyBanner", "HideAddcolonyBanner",
                           "LoadAllBanners", "ShowAllBanners", "HideAllBanners"})
        EXPECT_TRUE(b->callByName(op)) << op;
    for (const char* op : {"ShowVelmoAd", "LoadAdmobAd", "ShowAdmobAdd", "LoadChartboostAdd", "ShowChartboostAdd",
                           "LoadAppLovinAdd", "ShowAppLovinAdd", "LoadAddColonyAdd", "ShowAddColonyAdd", "ShowAllAdds"})
        EXPECT_TRUE(i->callByName(op)) << op;
    // Given the name of this list's only scene, so the operation has a valid scene to open.
    EXPECT_TRUE(i->callByName("OpenNextSceneAsync", "Panel"));
    frames(2);
    // Silence is checked three ways: no request to any network, no banner on screen and no log
    // line.
    EXPECT_EQ(totalRequests(), 0u);
    EXPECT_TRUE(sim().banners().empty());
    EXPECT_TRUE(Log::lines().empty());
}

} // namespace
} // namespace rw::test
