// From the splash into the menu, the main menu's and credits' buttons, the back key, the version
// label, and the loading panel that starts a run.
#include "MenuFixture.h"

#include "frontend/BackButtonHandler.h"
#include "frontend/CreditsMenu.h"
#include "frontend/LoadingRotation.h"
#include "frontend/MainMenu.h"
#include "frontend/SpalshScreen.h"
#include "frontend/VersionShowScript.h"
#include "frontend/loadingText.h"
#include "platform/core/World.h"
#include "platform/scenes/Scene.h"
#include "platform/scenes/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/WidgetCommands.h"

#include <glm/gtc/quaternion.hpp>

#include <set>
#include <vector>

namespace rw::test {
namespace {

// Gives an empty name when no scene is active, so a failed load shows as a mismatch and not as a
// null access.
std::string activeSceneName() { return World::get().activeScene() ? World::get().activeScene()->name() : ""; }

// ---- Splash ----

class Splash : public FrontEnd {
protected:
    void SetUp() override {
        FrontEnd::SetUp();
        // Reset for each test because the counter is static and keeps its value from one test to
        // the next.
        menuBuilds = 0;
        SceneManager::setBuildList({
            {"Splash", {}, [](Scene&) { GameObject::create("Splash")->addComponent<SpalshScreen>(); }},
            {"MainMenu", {"Mainmenu"}, [](Scene&) {
                 ++menuBuilds;
                 GameObject::create("MenuMarker");
             }},
        });
        // Switched off first, so finding it on later proves that the splash did it.
        Application::setKeepScreenAwake(false);
    }
    // Static so that the scene builder, which captures nothing, can reach it.
    static inline int menuBuilds = 0;
};

TEST_F(Splash, MenuIsBuiltBehindTheSplashAndComesInAfterFourSeconds) {
    SceneManager::loadNow(0);
    // 234 frames are 3.9 s at 60 a second, just short of the four-second hold. The ten further
    // frames below bring it to about 4.07 s, just past it.
    frames(60 * 4 - 6);
    EXPECT_EQ(menuBuilds, 1);                       // already built, held back
    EXPECT_EQ(GameObject::find("MenuMarker"), nullptr);
    EXPECT_EQ(activeSceneName(), "Splash");
    EXPECT_TRUE(Application::keepScreenAwake());
    frames(10);
    EXPECT_NE(GameObject::find("MenuMarker"), nullptr);
    EXPECT_EQ(activeSceneName(), "MainMenu");
    EXPECT_EQ(menuBuilds, 1);
}

TEST_F(Splash, HeldTouchLetsTheMenuInAtOnceAsOneLoad) {
    InputState::get().setPointer({640.f, 360.f}, true); // held from the very first frame
    SceneManager::loadNow(0);
    frames(3);
    EXPECT_EQ(activeSceneName(), "MainMenu");
    // Three frames are about 0.05 s, so the touch let the menu in and not the four-second timer.
    EXPECT_LT(Time::time(), 0.1f);
    frames(30); // a second load would build the menu again
    EXPECT_EQ(menuBuilds, 1);
    EXPECT_FALSE(SceneManager::hasPendingLoad());
}

TEST_F(Splash, BackKeyHeldQuits) {
    SceneManager::loadNow(0);
    frames(1);
    // Confirms that no quit was asked for beforehand, so the one found below comes from the key.
    EXPECT_FALSE(Application::quitRequested());
    InputState::get().setKey(Key::Escape, true);
    frames(1);
    EXPECT_TRUE(Application::quitRequested());
}

// ---- Main menu and credits ----

class MenuButtons : public FrontEnd {
protected:
    void SetUp() override {
        FrontEnd::SetUp();
        main = panel("MainMenuPanel", true);
        credits = panel("CreditsPanel", false);
        store = panel("StorePanel", false);
        loadout = panel("LoadoutPanel", false);
        mm = GameObject::create("MainMenu")->addComponent<MainMenu>();
        mm->MainMenuParent = main;
        mm->CreditsMenuParent = credits;
        mm->StoreMunuParent = store;
        mm->currentequpmentmenu = loadout;
        mm->developerPageLink = "roadwrath-test:developer-page"; // refused by the opener, so no browser starts
        // Lets the MainMenu component start before a test presses its buttons.
        frames(1);
    }
    // Joins the names of the shown panels in a fixed order, so one comparison also catches a panel
    // that should have been closed.
    std::string shown() const {
        std::string out;
        for (GameObject* g : {main, credits, store, loadout}) {
            if (g->activeSelf()) out += (out.empty() ? "" : " ") + g->name();
        }
        return out;
    }
    GameObject *main = nullptr, *credits = nullptr, *store = nullptr, *loadout = nullptr;
    MainMenu* mm = nullptr;
};

TEST_F(MenuButtons, EachButtonSwitchesPanelsAndClicks) {
    struct Row {
        const char* button;
        const char* shownAfter;
        long clicks;
        bool quits;
    };
    // Play and Credits click twice, the other known buttons once. Review, More and Exit leave the
    // main panel open. The last two rows, wrong in case or with a trailing space, must do nothing
    // at all.
    const Row rows[] = {
        {"Play", "LoadoutPanel", 2, false},    {"Credits", "CreditsPanel", 2, false},
        {"Store", "StorePanel", 1, false},     {"Review", "MainMenuPanel", 1, false},
        {"More", "MainMenuPanel", 1, false},   {"Exit", "MainMenuPanel", 1, true},
        {"play", "MainMenuPanel", 0, false},   {"Store ", "MainMenuPanel", 0, false},
    };
    for (const Row& row : rows) {
        // Puts each row back to the main panel alone. The quit request is cleared as well, or the
        // rows after "Exit" would still see it.
        for (GameObject* g : {main, credits, store, loadout}) g->setActive(g == main);
        Application::clearQuit();
        const long before = played("Click");
        mm->OnButtunClick(row.button);
        EXPECT_EQ(shown(), row.shownAfter) << row.button;
        EXPECT_EQ(played("Click") - before, row.clicks) << row.button;
        EXPECT_EQ(Application::quitRequested(), row.quits) << row.button;
    }
    // "More" handed the configured link to the opener (which refused this one).
    EXPECT_EQ(logged("roadwrath-test:developer-page"), 1);
}

TEST_F(MenuButtons, StartUnpausesAndShowroomLoadsItsScene) {
    SceneManager::setBuildList({{"MainMenu", {}, [](Scene&) {
                                     // Set before the component is added, so a scale of 1 after
                                     // the first frame can only come from MainMenu starting up.
                                     Time::setTimeScale(0.f); // as a paused run leaves it
                                     GameObject::create("MainMenu")->addComponent<MainMenu>();
                                 }},
                                {"Showroom", {}, [](Scene&) { GameObject::create("ShowroomMarker"); }}});
    SceneManager::loadNow(0);
    frames(1);
    EXPECT_EQ(Time::timeScale(), 1.f);
    // This scene's builder makes no sound manager, so one is added before the click that is
    // counted.
    makeSoundManager();
    // Looked up afresh because mm still refers to the component the fixture made before this scene
    // was loaded.
    GameObject::find("MainMenu")->getComponent<MainMenu>()->OnButtunClick("Showroom");
    EXPECT_EQ(played("Click"), 1);
    // The button only asks for the scene; the change happens on the next frame.
    frames(1);
    EXPECT_NE(GameObject::find("ShowroomMarker"), nullptr);
}

TEST_F(MenuButtons, ShowroomMissingFromTheScenesOnlyLogs) {
    mm->OnButtunClick("Showroom");
    frames(1);
    // The name is absent from the build list, so the request ends in one log line and the menu
    // stays usable.
    EXPECT_EQ(logged("'Showroom' is not in the build list"), 1);
    EXPECT_EQ(shown(), "MainMenuPanel");
}

TEST_F(MenuButtons, CreditsBackReturnsToTheMainMenu) {
    main->setActive(false);
    credits->setActive(true);
    auto* cm = GameObject::create("Credits")->addComponent<CreditsMenu>();
    cm->CreditsMenuParent = credits;
    cm->MainMenuParent = main;
    // Lower-case "back" is no button: the credits stay open without a click, which is why only one
    // is counted at the end.
    cm->OnButtonClick("back");
    EXPECT_EQ(shown(), "CreditsPanel");
    cm->OnButtonClick("Back");
    EXPECT_EQ(shown(), "MainMenuPanel");
    EXPECT_EQ(played("Click"), 1);
}

// ---- Back key ----

class BackKey : public FrontEnd {
protected:
    void SetUp() override {
        FrontEnd::SetUp();
        a = panel("A", true);
        b = panel("B", false);
        c = panel("C", false);
        back = &ui::makeButton(nullptr, "BackButton", "", RectLayout::centred({80.f, 80.f}))->gameObject();
        handler = GameObject::create("BackHandler")->addComponent<BackButtonHandler>();
        handler->backButton = back;
    }
    // Down for one frame, then up again for the next press.
    void pressBack() {
        InputState::get().tapKey(Key::Escape);
        frames(2);
    }
    // Joins the shown panels without a space, so "C" means that A and B are both closed.
    std::string shown() const {
        std::string out;
        for (GameObject* g : {a, b, c}) {
            if (g->activeSelf()) out += g->name();
        }
        return out;
    }
    GameObject *a = nullptr, *b = nullptr, *c = nullptr, *back = nullptr;
    BackButtonHandler* handler = nullptr;
};

TEST_F(BackKey, LaterRuleFiresOnThePanelAnEarlierOneOpenedInTheSamePass) {
    // A rule closes its first panel and opens its second. The rules are tested in order against
    // the current state: the first turns A into B, the second then finds B open and turns it into
    // C. One press thus goes two steps, and the order of the rules is part of their meaning.
    handler->MenusCombinations = {{a, b, false}, {b, c, false}};
    pressBack();
    EXPECT_EQ(shown(), "C");
    EXPECT_TRUE(back->activeSelf());
    EXPECT_FALSE(Application::quitRequested());
}

TEST_F(BackKey, RuleToTheTopScreenHidesTheBackButtonAndTheNextBackQuits) {
    // The true flag marks B as the top screen, so reaching it hides the back button. That hidden
    // button is what makes the next press quit, with B left open.
    handler->MenusCombinations = {{a, b, true}};
    pressBack();
    EXPECT_EQ(shown(), "B");
    EXPECT_FALSE(back->activeSelf());
    EXPECT_FALSE(Application::quitRequested());
    pressBack();
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(shown(), "B");
}

TEST_F(BackKey, NoRuleMatchingChangesNothing) {
    a->setActive(false);
    // Both rules start from a closed panel, so neither applies. The back button is still shown, so
    // an unmatched press does not count as a quit.
    handler->MenusCombinations = {{a, b, true}, {c, a, false}};
    pressBack();
    EXPECT_EQ(shown(), "");
    EXPECT_TRUE(back->activeSelf());
    EXPECT_FALSE(Application::quitRequested());
}

TEST_F(BackKey, HiddenBackButtonQuits) {
    // The rule would match, since A is open, but a hidden back button takes priority: the press
    // quits and A stays.
    handler->MenusCombinations = {{a, b, false}};
    back->setActive(false);
    pressBack();
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(shown(), "A");
}

// One binding per press however the scene wired the button: with the rules in this order a second
// call would move on from B to C.
TEST_F(BackKey, OnScreenButtonStepsBack) {
    handler->MenusCombinations = {{b, c, false}, {a, b, false}};
    // The handler hooks itself to the button when it starts, so the press has to wait for one
    // frame.
    frames(1);
    ASSERT_TRUE(ui::pressButton("BackButton").ok);
    EXPECT_EQ(shown(), "B");
}

TEST_F(BackKey, OnScreenButtonTheSceneBoundStepsBackOnce) {
    handler->MenusCombinations = {{b, c, false}, {a, b, false}};
    // Bound before the handler's first frame, so the handler meets a button that already calls it.
    // Adding its own binding on top would run Action twice for one press and end on C.
    back->getComponent<Button>()->bind(handler, "Action");
    frames(1);
    ASSERT_TRUE(ui::pressButton("BackButton").ok);
    EXPECT_EQ(shown(), "B");
}

// ---- Version label, loading panel ----

TEST_F(FrontEnd, VersionLabelShowsV) {
    GameObject* g = GameObject::create("Version");
    auto* label = g->addComponent<Text>();
    // The version is set before the first frame, when the label on the same object is written.
    g->addComponent<VersionShowScript>()->version = "1.4.2";
    frames(1);
    EXPECT_EQ(label->text(), "V1.4.2");
}

TEST_F(FrontEnd, LoadingPanelSpinsAFixedStepAndLoadsTheRunAfterOneSecond) {
    SceneManager::setBuildList({{"MainMenu", {}, [](Scene&) {
                                     GameObject* loading = GameObject::create("Loading");
                                     loading->addComponent<LoadingRotation>()->LoadinBg = GameObject::create("Spinner", loading);
                                 }},
                                {"GamePlay", {}, [](Scene&) { GameObject::create("RunMarker"); }}});
    SceneManager::loadNow(0);
    frames(10, 1.0 / 60.0);
    frames(10, 1.0 / 25.0); // longer frames turn it no further per frame
    // Twenty frames at a fixed -3 degrees each give -60 degrees about z. A turn scaled by frame
    // time would differ, because the second ten frames are 40 ms long and the first ten about 17
    // ms.
    const glm::quat expected = glm::angleAxis(glm::radians(-60.f), glm::vec3(0.f, 0.f, 1.f));
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped; a value of 1 means equal.
    EXPECT_NEAR(std::abs(glm::dot(GameObject::find("Spinner")->transform().localRotation(), expected)), 1.f, 1e-5f);
    EXPECT_EQ(GameObject::find("RunMarker"), nullptr); // 0.57 s in
    // Another 0.5 s brings the total to about 1.07 s, past the one-second wait.
    frames(30, 1.0 / 60.0);
    EXPECT_EQ(activeSceneName(), "GamePlay");
}

TEST_F(FrontEnd, LoadingCaptionsCycleAtTheirSpeedAndWrap) {
    GameObject* g = GameObject::create("LoadingText");
    auto* label = g->addComponent<Text>();
    auto* captions = g->addComponent<loadingText>();
    captions->loading = label;
    captions->TextArray = {"Loading", "Loading.", "Loading.."};
    std::vector<std::string> seen;
    // 60 frames are one second, and each is sampled so that no change of caption is missed.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        seen.push_back(label->text());
    }
    EXPECT_EQ(seen.front(), "Loading");
    int changes = 0, wraps = 0;
    for (std::size_t i = 1; i < seen.size(); ++i) {
        if (seen[i] == seen[i - 1]) continue;
        ++changes;
        // Counts only the step from the last caption straight to the first, so captions running
        // backwards would not pass as wraps.
        if (seen[i - 1] == "Loading.." && seen[i] == "Loading") ++wraps;
    }
    // Five positions a second, and the wrap skips the last half position: 5 to 8 changes.
    EXPECT_GE(changes, 5);
    EXPECT_LE(changes, 8);
    // The index runs from 0 to 2 and starts over, so five positions make two and a half rounds,
    // which is at least two wraps.
    EXPECT_GE(wraps, 2);
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), 3u);
    EXPECT_LE(captions->index, 2.f);
}

TEST_F(FrontEnd, LoadingCaptionsWithoutCaptionsDoNothing) {
    GameObject* g = GameObject::create("LoadingText");
    auto* label = g->addComponent<Text>();
    label->setText("Loading");
    auto* captions = g->addComponent<loadingText>();
    captions->loading = label;
    // Half a second would normally move the index on several times. With no captions it must stay
    // at 0, and the text already on the label must not be cleared.
    frames(30);
    EXPECT_EQ(label->text(), "Loading");
    EXPECT_EQ(captions->index, 0.f);
}

} // namespace
} // namespace rw::test
