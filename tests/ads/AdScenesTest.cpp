// The ad layer's scene content: one ad object per launch however often the splash loads, the menu's
// consent panel and its ways to the ad scenes (the test panel only for developers), and a test
// panel whose every button reaches an operation that exists.
#include "AdTestSupport.h"

#include "content/BuildList.h"
#include "platform/app/Application.h"
#include "platform/core/World.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/WidgetCommands.h"
#include "state/Keys.h"

#include <set>

namespace rw::test {
namespace {

// Runs against the game's own build list instead of the two-scene list that AdTest::launch sets
// up, so scene names and build indices are the real ones.
class AdScenes : public AdTest {
protected:
    void SetUp() override {
        AdTest::SetUp();
        content::installBuildList();
    }
    void TearDown() override {
        // One case turns developer mode on, while the fresh-menu case relies on it being off.
        Application::setDevMode(false);
        AdTest::TearDown();
    }
    static std::string sceneName() { return World::get().activeScene()->name(); }
    // The lookup sees active objects only, so false covers a hidden object as well as one that
    // does not exist.
    static bool active(const std::string& name) { return GameObject::find(name) != nullptr; }
    static std::vector<Button*> buttons() {
        std::vector<Button*> out;
        // Goes through every loaded scene, not just the active one.
        for (Scene* s : World::get().loadedScenes())
            for (const auto& root : s->roots())
                for (Button* b : root->getComponentsInChildren<Button>(true)) out.push_back(b);
        return out;
    }
};

TEST_F(AdScenes, TheSplashMakesOneAdObjectPerLaunchAndItOutlivesEveryScene) {
    SceneManager::loadNow(0);
    frames(2);
    SceneManager::loadNow(SceneManager::indexOf("MainMenu"));
    // The second splash load is the point of the case: the ad object from the first is still
    // alive, and the splash must not add another.
    SceneManager::loadNow(0);
    frames(2);
    int adObjects = 0;
    // Counted over all loaded scenes, because an object that outlives its scene need not belong to
    // the active one.
    for (Scene* s : World::get().loadedScenes())
        for (const auto& root : s->roots()) adObjects += root->name() == "AdCallScriptPrefab" ? 1 : 0;
    EXPECT_EQ(adObjects, 1);
    EXPECT_EQ(requestCount(AdNetwork::AdMob, AdFormat::Interstitial), 1u) << "the networks are started once";
}

TEST_F(AdScenes, AFreshMenuShowsTheConsentPanelWhoseAcceptLeadsToTheMainMenu) {
    SceneManager::loadNow(SceneManager::indexOf("MainMenu"));
    frames(1);
    EXPECT_TRUE(active("PrivacyPanel"));
    EXPECT_FALSE(active("MainMenu"));
    ASSERT_TRUE(ui::pressButton("AcceptPrivacy").ok);
    EXPECT_TRUE(active("MainMenu"));
    EXPECT_EQ(Settings::getString(Keys::Privacy), "true");
    // The menu's Privacy button opens the panel again although consent is already stored, and
    // accepting a second time leads back to the menu.
    ASSERT_TRUE(ui::pressButton("Privacy").ok);
    EXPECT_TRUE(active("PrivacyPanel"));
    ASSERT_TRUE(ui::pressButton("AcceptPrivacy").ok);
    ASSERT_TRUE(ui::pressButton("Rewards").ok);
    // The active scene is checked only after a frame has run, which gives the requested change
    // time to happen.
    frames(1);
    EXPECT_EQ(sceneName(), "Rewards");
    EXPECT_EQ(World::get().activeScene()->buildIndex(), 2);
    EXPECT_FALSE(active("AdTest")) << "only a developer build leads to the test panel";
    ASSERT_TRUE(ui::pressButton("BackButton").ok);
    frames(1);
    EXPECT_EQ(sceneName(), "MainMenu");
    EXPECT_TRUE(active("MainMenu")) << "consent is remembered";
    EXPECT_FALSE(active("AdTest"));
}

TEST_F(AdScenes, WithDevTheMenuLeadsToTheAdTestPanelAtBuildIndexThree) {
    Application::setDevMode(true);
    // Consent is stored beforehand so that the menu opens directly, without the consent panel in
    // the way.
    Settings::setString(Keys::Privacy, Keys::PrivacyAccepted);
    SceneManager::loadNow(SceneManager::indexOf("MainMenu"));
    frames(1);
    ASSERT_TRUE(ui::pressButton("AdTest").ok);
    frames(1);
    EXPECT_EQ(sceneName(), "AdTest");
    EXPECT_EQ(World::get().activeScene()->buildIndex(), 3);
}

// The panel's buttons are bound by operation name, so a misspelt one would silently do nothing.
TEST_F(AdScenes, EveryTestPanelButtonReachesAnOperationOfItsTarget) {
    SceneManager::loadNow(SceneManager::indexOf("AdTest"));
    frames(1);
    std::set<std::string> names;
    for (Button* b : buttons()) {
        SCOPED_TRACE(b->gameObject().path());
        // A set, so the counts at the end say whether a name occurs at all, not how many buttons
        // carry it.
        names.insert(b->gameObject().name());
        // Without this a button with no bindings would pass, since the loop below would have
        // nothing to check.
        ASSERT_FALSE(b->bindings.empty());
        for (const Binding& binding : b->bindings) {
            ASSERT_NE(binding.target.get(), nullptr);
            // Asks the target's call table, the same table that calls by name go through, and does
            // not run the operation.
            EXPECT_TRUE(binding.target->calls().has(binding.operation)) << binding.operation;
        }
    }
    // Covers the opposite mistake: a button missing from the scene would go unnoticed by the loop
    // above. The spellings have to match the scene's object names exactly.
    for (const char* op :
         {"LoadVelmoBanner", "ShowVelmoBanner", "DestroyVelmoBanner", "LoadAdmobBanner", "ShowAdmobBanner", "HideAdmobBanner",
          "DsetroyAdmobBanner", "LoadAppLovinBanner", "ShowAppLovinBanner", "HideAppLovinBanner", "LoadAddcolonyBanner",
          "ShowAddcolonyBanner", "HideAddcolonyBanner", "LoadAllBanners", "ShowAllBanners", "HideAllBanners",
          "OpenNextSceneNormal", "ShowVelmoAd", "LoadAdmobAd", "ShowAdmobAdd", "LoadChartboostAdd", "ShowChartboostAdd",
          "LoadAppLovinAdd", "ShowAppLovinAdd", "LoadAddColonyAdd", "ShowAddColonyAdd", "ShowAllAdds", "OpenNextSceneAsync"})
        EXPECT_EQ(names.count(op), 1u) << op;
}

} // namespace
} // namespace rw::test
