/*
 * Checks what adverts do to the running game: a full-screen one stops updates, time and sound
 * while frames are still drawn, and a banner pushes panels out of its way. A full-screen case
 * loads an advert, plays a second so that it is ready, shows it and runs a frame, after which
 * AdSdks::holdsGame() stays true until the advert ends. It ends through the simulator's act() or
 * through the control on the overlay, and the result is checked after at least one more frame.
 * Overlay and banner objects are looked up by name, so renaming them breaks these cases.
 */
#include "AdSdkTest.h"

#include "../audio/AudioTestSupport.h"
#include "platform/ads/BannerSafeArea.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Behaviour.h"
#include "platform/core/CallTable.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WidgetCommands.h"

#include <algorithm>

namespace rw::test {
namespace {

// Counts what the game does each frame, and a call scheduled for later.
class Ticker : public Behaviour {
public:
    RW_COMPONENT(Ticker)
    int updates = 0;
    int fixedUpdates = 0;
    int rang = 0;
    void update() override { ++updates; }
    void fixedUpdate() override { ++fixedUpdates; }
    void Ring() { ++rang; }
    // Maps the name given to invoke() to the method to call. The table is built once and shared by
    // all tickers.
    const CallTable& calls() const override {
        static const CallTable t = CallTable().on("Ring", &Ticker::Ring);
        return t;
    }
};

class AdScreenTest : public AdSdkTest {
protected:
    // Loads and shows an AppLovin advert of the format, leaving it on screen.
    static void showAppLovin(AdFormat format) {
        AppLovinSdk& max = AdSdks::appLovin();
        // Any format other than Rewarded is treated as an interstitial.
        if (format == AdFormat::Rewarded) max.loadRewardedAd("u");
        else max.loadInterstitial("u");
        // Showing has to wait for the load, so a case that sets a latency above one second cannot
        // use this helper.
        play(1.0);
        if (format == AdFormat::Rewarded) max.showRewardedAd("u");
        else max.showInterstitial("u");
        frames(1);
    }
    // A missing object or text gives "(none)", which differs from the empty text a finished
    // countdown shows, so a failed lookup cannot pass for one.
    static std::string textOf(const std::string& name) {
        GameObject* g = GameObject::find(name);
        const Text* t = g ? g->getComponent<Text>() : nullptr;
        return t ? t->text() : "(none)";
    }
};

TEST_F(AdScreenTest, AFullScreenAdvertHoldsTheGameUntilItClosesAndTheGameGoesOnWhereItWas) {
    auto* ticker = owner->addComponent<Ticker>();
    // Loading uses up about one of the two seconds, so the call would ring during the three
    // seconds of advert if time went on. It rings instead within the second played after closing.
    ticker->invoke("Ring", 2.f);
    showAppLovin(AdFormat::Interstitial);
    ASSERT_TRUE(AdSdks::holdsGame());
    // These are read once the advert is already up, so whatever ran during loading does not count.
    const int updates = ticker->updates;
    const int fixed = ticker->fixedUpdates;
    const float time = Time::time();
    const float unscaled = Time::unscaledTime();
    const long frame = Time::frameCount();
    play(3.0);
    EXPECT_EQ(ticker->updates, updates);
    EXPECT_EQ(ticker->fixedUpdates, fixed);
    EXPECT_EQ(ticker->rang, 0) << "a call due in 2 s waits while the advert is up";
    EXPECT_EQ(Time::time(), time);
    EXPECT_EQ(Time::unscaledTime(), unscaled);
    // Three seconds at 60 frames a second make 180.
    EXPECT_EQ(Time::frameCount(), frame + 180) << "frames are still drawn";
    EXPECT_TRUE(sim().act(AdAction::Close));
    frames(1);
    // Exactly one update follows in the first frame after closing: the frames held back are not
    // made up for.
    EXPECT_EQ(ticker->updates, updates + 1);
    play(1.0);
    EXPECT_EQ(ticker->rang, 1);
}

TEST_F(AdScreenTest, TheOverlayShowsTheNetworkACountdownAndItsControlAndIsGoneOnceClosed) {
    set(AdNetwork::AppLovin, AdFormat::Rewarded, [](AdFormatSettings& s) { s.duration = 3.0; });
    showAppLovin(AdFormat::Rewarded);
    GameObject* overlay = GameObject::find("AdSdkFullScreen");
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->getComponent<Canvas>()->sortingOrder, AdScreen::kFullScreenSortingOrder);
    EXPECT_EQ(textOf("AdSdkNetwork"), "AppLovin");
    EXPECT_EQ(textOf("AdSdkCountdown"), "3");
    EXPECT_EQ(textOf("Label"), "SKIP");
    // Plays just past the three-second video, when the countdown goes blank and the control
    // changes from skipping to closing.
    play(3.1);
    EXPECT_EQ(textOf("AdSdkCountdown"), "");
    EXPECT_EQ(textOf("Label"), "CLOSE");
    EXPECT_TRUE(ui::pressButton("AdSdkClose").ok);
    frames(1);
    EXPECT_FALSE(AdSdks::holdsGame());
    EXPECT_EQ(GameObject::find("AdSdkFullScreen"), nullptr);
}

// Adds the input and interface systems for one case, as the game's program does.
class PointerSystems {
public:
    PointerSystems() {
        for (System* s : {static_cast<System*>(&InputState::get()), static_cast<System*>(&UiSystem::get())}) {
            // Systems already in the world are left alone and not recorded, so the destructor
            // takes out only those added here.
            const auto& present = World::get().systems();
            if (std::find(present.begin(), present.end(), s) != present.end()) continue;
            World::get().addSystem(s);
            added_.push_back(s);
        }
    }
    ~PointerSystems() {
        for (System* s : added_) World::get().removeSystem(s);
        // Both are shared by all cases, so they are reset even if they were not added here.
        // Otherwise a pointer or finger left down would carry over into the next case.
        InputState::get().onReset();
        UiSystem::get().onReset();
    }

private:
    std::vector<System*> added_;
};

TEST_F(AdScreenTest, ATouchOnTheControlSkipsARewardedVideoEarlyAndNothingUnderTheCurtainIsPressed) {
    PointerSystems systems;
    GameObject* canvas = ui::makeCanvas("GameCanvas");
    int gamePresses = 0;
    // This button fills the game's canvas, so a press that gets through the curtain at any point
    // is counted.
    ui::makeButton(canvas, "Everything", "", RectLayout::fill())->onClick([&] { ++gamePresses; });
    int rewards = 0, hidden = 0;
    AdSdks::appLovin().onRewardedAdReceivedReward.subscribe(
        *owner, [&](const std::string&, const MaxReward&, const MaxAdInfo&) { ++rewards; });
    AdSdks::appLovin().onRewardedAdHidden.subscribe(*owner, [&](const std::string&, const MaxAdInfo&) { ++hidden; });
    showAppLovin(AdFormat::Rewarded);
    GameObject* close = GameObject::find("AdSdkClose");
    ASSERT_TRUE(close);
    // Taken from the laid-out control, so the touch still hits it if the overlay's layout changes.
    const glm::vec2 at = screenRectOf(*close).centre();
    // A click on the curtain, then a finger on the control.
    InputState::get().setPointer(glm::vec2(640.f, 360.f), true);
    // Press and release each get a frame of their own, as both would otherwise fall into one and
    // no click would be seen.
    frames(1);
    InputState::get().setPointer(glm::vec2(640.f, 360.f), false);
    frames(1);
    EXPECT_TRUE(AdSdks::holdsGame());
    InputState::get().setTouch(0, at, true);
    frames(1);
    InputState::get().setTouch(0, at, false);
    frames(2);
    EXPECT_FALSE(AdSdks::holdsGame());
    EXPECT_EQ(gamePresses, 0);
    // Skipping early gives no reward, but the hidden event still arrives, once.
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(hidden, 1);
}

TEST_F(AdScreenTest, TappingABannerOrTheAdvertItselfIsAClickTheNetworkReports) {
    AppLovinSdk& max = AdSdks::appLovin();
    std::vector<std::string> clicks;
    max.onBannerAdClicked.subscribe(*owner, [&](const std::string& unit, const MaxAdInfo&) { clicks.push_back("banner " + unit); });
    max.onInterstitialClicked.subscribe(*owner, [&](const std::string& unit, const MaxAdInfo&) {
        clicks.push_back("interstitial " + unit);
    });
    max.createBanner("strip", MaxBannerPosition::TopCenter);
    max.showBanner("strip");
    play(1.0);
    // Presses the button by name, so this case needs neither a pointer nor the systems that handle
    // one.
    EXPECT_TRUE(ui::pressButton("AdSdkBannerAppLovin").ok);
    showAppLovin(AdFormat::Interstitial);
    EXPECT_TRUE(ui::pressButton("AdSdkCurtain").ok);
    frames(1);
    EXPECT_TRUE(AdSdks::holdsGame()) << "a click opens nothing and closes nothing";
    // One list for both callbacks checks the order, the unit names and that each click is reported
    // once.
    EXPECT_EQ(clicks, (std::vector<std::string>{"banner strip", "interstitial u"}));
}

TEST_F(AdScreenTest, TheGameIsSilentWhileAnAdvertIsUp) {
    auto backend = std::make_unique<RecordingBackend>();
    // Ownership moves to the audio system on the next line, so this plain pointer is good only
    // until the backend is replaced at the end of the case.
    RecordingBackend* sound = backend.get();
    AudioSystem::get().setBackend(std::move(backend));
    owner->addComponent<AudioListener>();
    EXPECT_FALSE(sound->muted);
    showAppLovin(AdFormat::Interstitial);
    EXPECT_TRUE(sound->muted);
    // Here the advert ends by finishing instead of being closed, and the sound has to come back
    // all the same.
    sim().act(AdAction::Finish);
    frames(1);
    EXPECT_FALSE(sound->muted);
    AudioSystem::get().setBackend(nullptr);
}

TEST_F(AdScreenTest, BannersStayAcrossSceneLoadsAndKeepPanelsWithASafeAreaClearOfThem) {
    // The banners go up in the first scene and the panel exists only in the second, so its safe
    // area has to allow for banners that were there before it.
    SceneManager::setBuildList({{"First", {}, [](Scene&) {}},
                                {"Second", {}, [](Scene&) {
                                     GameObject* canvas = ui::makeCanvas("HudCanvas");
                                     GameObject* hud = ui::makePanel(canvas, "HudMenu", RectLayout::fill());
                                     hud->addComponent<BannerSafeArea>();
                                 }}});
    SceneManager::loadNow(0);
    auto view = AdSdks::admob().createBannerView("b", AdMobAdSize::SmartBanner, AdMobAdPosition::Bottom);
    view->loadAd({});
    AdSdks::velmo().initialize("g", true);
    AdSdks::velmo().bannerSetPosition(VelmoBannerPosition::TopCenter);
    AdSdks::velmo().bannerShow("banner");
    play(1.0);
    ASSERT_TRUE(GameObject::find("AdSdkBanners"));
    SceneManager::loadNow(1);
    // Gives the new scene time to lay itself out before the rectangles are measured.
    frames(2);
    EXPECT_TRUE(GameObject::find("AdSdkBannerAdMob"));
    EXPECT_TRUE(GameObject::find("AdSdkBannerVelmo"));
    const float scale = Canvas::scaleFactor();
    const ScreenRect hud = screenRectOf(*GameObject::find("HudMenu"));
    const ScreenRect bottom = screenRectOf(*GameObject::find("AdSdkBannerAdMob"));
    const ScreenRect top = screenRectOf(*GameObject::find("AdSdkBannerVelmo"));
    EXPECT_FLOAT_EQ(bottom.size().x, Screen::size().x) << "a smart banner spans the width";
    // Screen y grows upwards: the panel starts at the upper edge of the bottom banner and ends at
    // the lower edge of the top one.
    EXPECT_FLOAT_EQ(hud.min.y, bottom.max.y);
    EXPECT_FLOAT_EQ(hud.max.y, top.min.y);
    // The banner is 50 points high, turned into canvas units by the constant and into screen
    // pixels by the canvas scale.
    EXPECT_FLOAT_EQ(top.size().y, 50.f * AdScreen::kReferenceUnitsPerPoint * scale);
    view->hide();
    AdSdks::velmo().bannerHide();
    frames(1);
    // The shared parent goes once the last banner is hidden, and the panel reaches down to the
    // screen's edge at 0 again.
    EXPECT_EQ(GameObject::find("AdSdkBanners"), nullptr);
    EXPECT_FLOAT_EQ(screenRectOf(*GameObject::find("HudMenu")).min.y, 0.f);
}

} // namespace
} // namespace rw::test
