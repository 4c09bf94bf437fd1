/*
 * Tests the panel that closes a run, and the ribbon mover. Scorecard builds the real HUD, endRun
 * writes results into it and waits for the panel, and the tests then step frames while reading the
 * card's state, labels and stored settings. Balance and record must be stored before endRun,
 * because the payout and the record comparison happen within it. Slider needs no HUD and follows
 * one mover from its delay to its removal.
 */
#include "EngineTest.h"

#include "content/gameplay/Hud.h"
#include "content/gameplay/Scorecard.h"
#include "platform/core/GameObject.h"
#include "platform/settings/Settings.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/GameController.h"
#include "run/playerCarControl.h"
#include "runui/BestDistanceUIMover.h"
#include "runui/GameEnd.h"
#include "runui/Kel_IngameUiControl.h"
#include "state/Keys.h"

#include <climits>
#include <string>
#include <vector>

namespace rw::test {
namespace {

constexpr double kDt = 1.0 / 64.0; // the HUD's 0.5 s delay is a whole number of frames

// A run scene's interface as the game builds it, with a vehicle and a run controller to end.
class Scorecard : public EngineTest {
protected:
    // The record test also calls this between its cases, so it must rebuild the whole scene and
    // refresh both pointers. One frame has to run before the HUD's static reference is read.
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* car = GameObject::create("Vehicle");
        car->setTag("Player");
        car->addComponent<playerCarControl>()->setEnabled(false);
        GameObject::create("GameController")->addComponent<GameController>();
        content::buildRunHud(nullptr);
        frames(1, kDt);
        hud = Kel_IngameUiControl::Static.get();
        ASSERT_TRUE(hud);
        card = hud->GameEndMenuParent->getComponentInChildren<GameEnd>(true);
        ASSERT_TRUE(card);
    }

    // Ends a run with these results and waits for the game-end panel.
    void endRun(int kills, int cash, int metres) {
        hud->inGameKillsCount = kills;
        hud->inGameCashCount = cash;
        hud->distanceCount = static_cast<float>(metres);
        hud->inGameDistance = metres;
        hud->GameEnd();
        frames(32, kDt);
        ASSERT_TRUE(hud->GameEndMenuParent->activeInHierarchy());
    }
    std::vector<scorecardstates> statesOverFrames(int n) {
        std::vector<scorecardstates> out;
        for (int i = 0; i < n; ++i) {
            frames(1, kDt);
            out.push_back(card->presentstate);
        }
        return out;
    }
    // Returns 0 when the state is already there. The cap keeps a stalled count from hanging the
    // test, and only a result below it proves that the state was reached.
    int framesUntil(scorecardstates s, int cap = 2000) {
        int n = 0;
        while (card->presentstate != s && n < cap) {
            frames(1, kDt);
            ++n;
        }
        return n;
    }
    static std::string text(const Ref<Text>& t) { return t ? t->text() : "(none)"; }

    Kel_IngameUiControl* hud = nullptr;
    GameEnd* card = nullptr;
};

TEST_F(Scorecard, AnEmptyRunTakesOneFramePerLineAndPaysNothing) {
    Settings::setInt(Keys::TotalCoins, 120);
    endRun(0, 0, 0);
    using S = scorecardstates;
    // A target of zero is met on its line's first frame, so each sample is one state further on.
    EXPECT_EQ(statesOverFrames(5),
              (std::vector<S>{S::show_score, S::show_distance, S::show_bestdistance, S::show_buttons, S::None}));
    EXPECT_EQ(Settings::getInt(Keys::TotalCoins, 0), 120);
    EXPECT_EQ(text(card->finalCoins), "0");
    EXPECT_EQ(text(card->finalDistance), "0  M");
    EXPECT_TRUE(card->buttonGroup->activeSelf());
    EXPECT_FALSE(card->newSticker->activeSelf());
}

// The record as it stood when the run ended decides the sticker, although the HUD stores the new
// record as it shows the panel.
TEST_F(Scorecard, CountsUpPaysTheCashAndShowsTheStickerOnlyForARecord) {
    struct Case {
        int metres;
        bool record;
        std::string best;
    };
    // The third case equals the stored 300 metres: a tie is no record and earns no sticker.
    for (const Case& c : {Case{250, false, "300  M"}, Case{350, true, "350  M"}, Case{300, false, "300  M"}}) {
        SCOPED_TRACE(c.metres);
        Settings::setInt(Keys::TotalCoins, 1000);
        Settings::setFloat(Keys::BestDistance, 300.f);
        endRun(7, 45, c.metres);
        EXPECT_EQ(Settings::getInt(Keys::TotalCoins, 0), 1045) << "paid as the scorecard appears";
        EXPECT_FLOAT_EQ(Settings::getFloat(Keys::BestDistance, 0.f), static_cast<float>(std::max(300, c.metres)));
        EXPECT_FALSE(card->buttonGroup->activeSelf());

        // Each line starts when the one before shows its exact target; the buttons wait for all four.
        EXPECT_EQ(framesUntil(scorecardstates::show_score), 26) << "7 kills: 7(1 - 0.9^n) >= 6.5";
        // finalCoins shows the kills and finalScore the cash, which still reads 0 because its line
        // has only just begun.
        EXPECT_EQ(text(card->finalCoins), "7");
        EXPECT_EQ(text(card->finalScore), "0");
        // Counted from the start of the cash line: 45 x 0.9^n is about 0.54 at n = 42 and 0.48 at
        // n = 43, the first time the gap is within 0.5.
        EXPECT_EQ(framesUntil(scorecardstates::show_distance), 43) << "45 cash";
        EXPECT_EQ(text(card->finalScore), "45");
        EXPECT_FALSE(card->buttonGroup->activeSelf());
        framesUntil(scorecardstates::None);
        EXPECT_EQ(text(card->finalDistance), std::to_string(c.metres) + "  M");
        EXPECT_EQ(text(card->bestDistance), c.best);
        EXPECT_EQ(card->newSticker->activeSelf(), c.record);
        EXPECT_TRUE(card->buttonGroup->activeSelf());
        EXPECT_EQ(Settings::getInt(Keys::TotalCoins, 0), 1045) << "paid once";
        // Gives each case a fresh HUD and card. The last SetUp leaves a built scene for the
        // TearDown that GoogleTest runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(Scorecard, CountsPerRenderedFrameEvenWhileTimeStandsStill) {
    endRun(7, 0, 0);
    // Stopped only once the panel is up, so just the counting runs at time scale zero. It takes
    // the same 26 frames as at normal speed.
    Time::setTimeScale(0.f);
    EXPECT_EQ(framesUntil(scorecardstates::show_score), 26);
    Time::setTimeScale(1.f);
}

TEST_F(Scorecard, ShowAdsIsRaisedOnceWhenTheButtonsAppear) {
    struct Listener : Behaviour {
        RW_COMPONENT(Listener)
        int heard = 0;
        void onShowAds(std::string sender, EventArgs) {
            EXPECT_EQ(sender, "");
            ++heard;
        }
    };
    auto* l = GameObject::create("Listener")->addComponent<Listener>();
    GameEnd::showAds->add(l, &Listener::onShowAds);
    endRun(2, 5, 3);
    framesUntil(scorecardstates::None);
    // Ten frames past the end would bring out a second raise.
    frames(10, kDt);
    EXPECT_EQ(l->heard, 1);
}

TEST_F(Scorecard, OutOfRangeValuesStillFinishAndTheBalanceStopsAtTheTop) {
    Settings::setInt(Keys::TotalCoins, INT_MAX - 3);
    Settings::setFloat(Keys::BestDistance, 3.0e7f); // too far for a float's tenths to close the gap
    // Paying 45 onto INT_MAX - 3 would overflow, so the balance has to clamp. Floats near
    // 30,000,000 are 2 apart, so a tenth of a gap below 10 is less than 1 and rounds away; the
    // card must still end on the exact figure.
    endRun(1, 45, 9'000'000);
    EXPECT_EQ(Settings::getInt(Keys::TotalCoins, 0), INT_MAX);
    EXPECT_LT(framesUntil(scorecardstates::None, 5000), 5000);
    EXPECT_EQ(text(card->bestDistance), "30000000  M");
    EXPECT_TRUE(card->buttonGroup->activeSelf());
}

TEST_F(Scorecard, BuildsOnAPanelWithoutAreasOfItsOwn) {
    GameObject* panel = GameObject::create("BarePanel");
    panel->addComponent<RectTransform>();
    content::buildScorecard(panel);
    auto* g = panel->getComponent<GameEnd>();
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->finalCoins && g->finalScore && g->finalDistance && g->bestDistance && g->newSticker);
    ASSERT_TRUE(g->buttonGroup);
    EXPECT_TRUE(g->buttonGroup->transform().find("PlayAgain"));
    EXPECT_TRUE(g->buttonGroup->transform().find("Home"));
    content::buildScorecard(nullptr); // nothing to build on: nothing happens
}

class Slider : public EngineTest {};

TEST_F(Slider, SlidesInRestsSlidesOutAndGoes) {
    GameObject* g = GameObject::create("Ribbon");
    auto* rect = g->addComponent<RectTransform>();
    rect->anchoredPosition = {100.f, 40.f};
    auto* m = g->addComponent<BestDistanceUIMover>();
    m->curve = AnimationCurve::constant(0.2f);
    m->move_delay_time = 0.5f;
    // Reads as false once the object is destroyed, which the raw pointer g could not tell.
    Ref<GameObject> alive(g);
    frames(1, kDt);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(-100.f, 40.f)) << "starts 200 to the left";
    // 31 frames have now run, about 0.48 s, just short of the 0.5 s delay.
    frames(30, kDt);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(-100.f, 40.f)) << "waits for its delay";
    int n = 0;
    while (glm::distance(rect->anchoredPosition, glm::vec2(100.f, 40.f)) >= 0.1f && n < 200) {
        frames(1, kDt);
        ++n;
    }
    ASSERT_LT(n, 200);
    const glm::vec2 rest = rect->anchoredPosition;
    // 190 frames, two short of three seconds, so this looks just before the slide-out. The
    // tolerance allows for the last bit of easing in.
    frames(3 * 64 - 2, kDt);
    EXPECT_NEAR(glm::distance(rect->anchoredPosition, rest), 0.f, 0.1f) << "rests three seconds";
    frames(64, kDt);
    EXPECT_GT(rect->anchoredPosition.x, 500.f) << "on its way 800 to the right";
    // This makes 190 + 64 + 252 = 506 frames since the ribbon came to rest. Three seconds of rest
    // and five of slide-out are 512, so it still exists here and is gone at 514.
    frames(4 * 64 - 4, kDt);
    EXPECT_TRUE(alive);
    frames(8, kDt);
    EXPECT_FALSE(alive) << "gone five seconds after the slide-out began";
}

} // namespace
} // namespace rw::test
