// The progress loading screen: the caption and bar while the scene loads, the hold at 90 % until
// "Play Now", and how its numbers are written.
#include "MenuFixture.h"

#include "frontend/AsyncOperationProgressExample.h"
#include "frontend/FloatText.h"
#include "platform/core/World.h"
#include "platform/scenes/Scene.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/WidgetCommands.h"

namespace rw::test {
namespace {

// Stands in for the interstitial mediation: counts the requests to put its loading-bar panel away.
class FakeInterstitial : public Behaviour {
public:
    RW_COMPONENT(AdCallScriptsInterstitialAll)
    static inline int hides = 0;
    // Counts the call and nothing else, so the tests can tell both that the panel was put away and
    // how often.
    void HideLoadingBarPanel() { ++hides; }
    const CallTable& calls() const override {
        // Calls arrive by name, so this string has to match the name the caller sends. The
        // function-local static is built on the first call and then shared by the instances.
        static const CallTable table = CallTable().on("HideLoadingBarPanel", &FakeInterstitial::HideLoadingBarPanel);
        return table;
    }
};

class ProgressLoad : public FrontEnd {
protected:
    void SetUp() override {
        FrontEnd::SetUp();
        // The counter is static and outlives a test, so calls from an earlier test would otherwise
        // be counted in the next.
        FakeInterstitial::hides = 0;
        SceneManager::setBuildList({{"MainMenu", {}, [](Scene&) {
                                         GameObject* canvas = ui::makeCanvas("Canvas");
                                         GameObject* panel = ui::makePanel(canvas, "LoadingBar");
                                         auto* progress = panel->addComponent<AsyncOperationProgressExample>();
                                         progress->m_Text = ui::makeText(panel, "Progress", "");
                                         progress->scroller = ui::makeScrollbar(panel, "Bar", RectLayout::centred({600.f, 30.f}));
                                         Button* play = ui::makeButton(panel, "PlayNow", "Play Now", RectLayout::centred({200.f, 60.f}));
                                         play->bind(progress, "PlayNow");
                                         // Starts hidden, so a later check that it is shown proves
                                         // the loading routine turned it on.
                                         play->gameObject().setActive(false);
                                         progress->PlayNowBtn = &play->gameObject();
                                         GameObject::create("AdCallScriptPrefab")->addComponent<FakeInterstitial>();
                                     }},
                                    {"GamePlay", {}, [](Scene&) { GameObject::create("RunMarker"); }}});
        SceneManager::loadNow(0);
        frames(1);
        // The builder captures nothing, so the component is looked up by name after the load. The
        // tests read it only before the run scene becomes active.
        screen = GameObject::find("LoadingBar")->getComponent<AsyncOperationProgressExample>();
    }
    std::string caption() const { return screen->m_Text->text(); }
    static bool inRun() { return World::get().activeScene()->name() == "GamePlay"; }
    AsyncOperationProgressExample* screen = nullptr;
};

TEST_F(ProgressLoad, HoldsAtNinetyPercentUntilPlayNow) {
    screen->LoadScene("GamePlay");
    frames(1); // the routine waits a frame before it asks for the scene
    EXPECT_EQ(caption(), "Loading progress: 0%");
    // Bar and caption are not the same number: at 0 % the bar already has size 0.1.
    EXPECT_FLOAT_EQ(screen->scroller->size(), 0.1f);
    EXPECT_EQ(logged("Pro :0"), 1);
    frames(1);
    EXPECT_EQ(caption(), "Click Play Now Button To Continue");
    EXPECT_FLOAT_EQ(screen->scroller->size(), 1.f);
    EXPECT_TRUE(screen->PlayNowBtn->activeSelf());
    // 120 frames with no press show that the hold does not time out, and that the ad panel is left
    // alone until the player goes on.
    frames(120);
    EXPECT_FALSE(inRun());
    EXPECT_EQ(FakeInterstitial::hides, 0);
    ASSERT_TRUE(ui::pressButton("PlayNow").ok);
    EXPECT_TRUE(screen->isPlayClick);
    // The press only sets isPlayClick. The routine sees it on the next frame and then lets the
    // scene in.
    frames(1);
    EXPECT_TRUE(inRun());
    EXPECT_NE(GameObject::find("RunMarker"), nullptr);
    EXPECT_EQ(FakeInterstitial::hides, 1);
}

TEST_F(ProgressLoad, PlayNowPressedEarlyGoesOnAtTheHold) {
    // The press comes before any load, so starting one must not clear the flag. If it did, the
    // second frame would stop at the hold instead of entering the run.
    screen->PlayNow();
    screen->LoadButton("GamePlay");
    frames(1);
    EXPECT_FALSE(inRun());
    frames(1);
    EXPECT_TRUE(inRun());
}

TEST_F(ProgressLoad, UnknownSceneStaysOnTheScreen) {
    screen->LoadButton("Nowhere");
    frames(5);
    // One line over five frames: the failed load is not tried again. The caption keeps the empty
    // text from set-up because the routine never reaches its progress step.
    EXPECT_EQ(logged("'Nowhere' is not in the build list"), 1);
    EXPECT_EQ(caption(), "");
    EXPECT_FALSE(screen->PlayNowBtn->activeSelf());
}

TEST(FloatText, WritesTheShortestDigitsThatReadBack) {
    // The first row is the hold value: 0.9f * 100.f rounds to exactly 90 as a float. The others
    // pin the change of notation: 0.0001 and 1e14 stay plain, while 1e-5 and 1.5e15 take an
    // exponent with a sign and at least two digits.
    const struct {
        float value;
        const char* text;
    } rows[] = {
        {0.9f * 100.f, "90"}, {45.5f, "45.5"},   {0.f, "0"},          {0.1f, "0.1"},
        {100.f, "100"},       {-3.f, "-3"},      {33.333332f, "33.333332"}, {0.0001f, "0.0001"},
        {1e-5f, "1E-05"},     {1.5e15f, "1.5E+15"}, {123456.7f, "123456.7"},  {1e14f, "100000000000000"},
    };
    for (const auto& r : rows) EXPECT_EQ(defaultFloatText(r.value), r.text) << r.text;
}

} // namespace
} // namespace rw::test
