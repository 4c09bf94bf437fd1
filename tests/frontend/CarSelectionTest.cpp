// The showroom's car picker on a bare stand: a camera looking down +z at five 3D buttons, six car
// models, three 3D texts, the two panels it opens and a wallet.
#include "ShowroomTestSupport.h"

#include "frontend/carSelection.h"
#include "platform/app/Application.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shapes.h"
#include "platform/render/TextMesh.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UiBuild.h"
#include "state/Keys.h"
#include "state/TotalCoins.h"

#include <array>
#include <string>

namespace rw::test {
namespace {

// The position in this list is the button number that at(), pressedLook() and normalLook() take: 0
// next, 1 previous, 2 play, 3 buycar, 4 wwq. The names matter too, since a hit is logged by name,
// as in "mouse hit on next".
constexpr std::array<const char*, 5> kNames{"next", "previous", "play", "buycar", "wwq"};
// Same order as kNames. The centres lie far enough apart that the one-unit quads and their
// colliders never overlap, so the pixel of one button's centre cannot hit its neighbour.
const glm::vec3 kButtonAt[] = {{3.f, 0.f, 10.f}, {-3.f, 0.f, 10.f}, {-1.5f, -2.f, 10.f}, {1.5f, -2.f, 10.f}, {0.f, 2.f, 10.f}};

// Fixture that builds the whole stand in code. Its pointers are shortcuts to scene objects, and a
// test reads results from those objects or from the static carSelection::carIndex.
class Picker : public ShowroomTest {
protected:
    void SetUp() override {
        ShowroomTest::SetUp();
        camera = GameObject::create("Camera")->addComponent<Camera>();
        showroom = GameObject::create("Showroom");
        picker = showroom->addComponent<carSelection>();
        picker->uiCamera = camera;
        // Slot 0 is the normal look and slot 1 the pressed one. The two must be separate textures,
        // because the look helpers compare which texture a material holds, not its colour.
        picker->buttonTexture = {Texture::generate(2, 2, [](glm::vec2) { return glm::vec4(0.2f); }),
                                 Texture::generate(2, 2, [](glm::vec2) { return glm::vec4(0.9f); })};
        // The collider gives the pointer's ray something to hit, and the renderer carries the
        // look. Both sit on the same object, and buttonRenders is filled in kNames order.
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            GameObject* b = GameObject::create(kNames[i], showroom);
            b->transform().setPosition(kButtonAt[i]);
            b->addComponent<BoxCollider>()->setSize(glm::vec3(1.f, 1.f, 0.2f));
            buttons[i] = b->addComponent<MeshRenderer>(shapes::quad({1.f, 1.f}).build(), Material::opaque());
            buttons[i]->material().texture = picker->buttonTexture[0];
            picker->buttonRenders.emplace_back(buttons[i]);
        }
        // Play and buy are buttons 2 and 3 again, which is why the tests read buttons[2] and
        // buttons[3] to learn which of the two is offered.
        picker->playButton = &buttons[2]->gameObject();
        picker->buyButton = &buttons[3]->gameObject();
        for (int i = 0; i < 6; ++i) {
            cars[i] = GameObject::create("Car" + std::to_string(i));
            // Car 0 alone starts visible, in line with a carIndex of 0, so shownCar() has a valid
            // answer before the first step.
            cars[i]->setActive(i == 0);
            picker->carMeshObjs.emplace_back(cars[i]);
        }
        popUp = panel("BuyPopUp");
        coinPacks = panel("InAPPMenu");
        loading = panel("Loading");
        picker->buyPopUp = popUp;
        picker->InAPPMenu = coinPacks;
        picker->loadingLevelObj = loading;
        picker->headingText = GameObject::create("Heading")->addComponent<TextMesh>();
        picker->carSpeedDisplayText = GameObject::create("Speed")->addComponent<TextMesh>();
        picker->carPriceDisplayText = GameObject::create("Price")->addComponent<TextMesh>();
        wallet = GameObject::create("Wallet")->addComponent<TotalCoins>();
        // The references are set by now, so the first frame starts the picker with a complete
        // scene.
        frames(1);
    }
    // Developer mode belongs to the application, not to the scene, so it is switched off here or
    // it would carry over into the next test.
    void TearDown() override {
        Application::setDevMode(false);
        ShowroomTest::TearDown();
    }
    // Panels start hidden, so one that is active later was opened by the code under test.
    static GameObject* panel(const std::string& name) {
        GameObject* g = GameObject::create(name);
        g->setActive(false);
        return g;
    }
    glm::vec2 at(std::size_t button) const { return pixelOf(*camera, buttons[button]->gameObject()); }
    bool pressedLook(std::size_t button) const { return buttons[button]->material().texture == picker->buttonTexture[1]; }
    bool normalLook(std::size_t button) const { return buttons[button]->material().texture == picker->buttonTexture[0]; }
    // Gives the index of the single active car, -1 when none is active and -2 when several are.
    // With cars 0 and 5 active, shown becomes 0 and then -2, and it stays -2 because only -1 is
    // replaced by an index.
    int shownCar() const {
        int shown = -1;
        for (int i = 0; i < 6; ++i) {
            if (cars[i]->activeSelf()) shown = shown == -1 ? i : -2;
        }
        return shown;
    }
    // The wallet holds its own totalCoins beside the stored value, so it is told to update after
    // the store is written.
    void setCoins(int coins) {
        Settings::setInt(Keys::TotalCoins, coins);
        wallet->UpdateCoins();
    }

    Camera* camera = nullptr;
    GameObject* showroom = nullptr;
    carSelection* picker = nullptr;
    MeshRenderer* buttons[5] = {};
    GameObject* cars[6] = {};
    GameObject* popUp = nullptr;
    GameObject* coinPacks = nullptr;
    GameObject* loading = nullptr;
    TotalCoins* wallet = nullptr;
};

// The press only marks a button; the release acts on whatever lies under the pointer at that
// moment. Going back from car 0 wraps to car 5.
TEST_F(Picker, PressOnNextReleaseOnPreviousShowsThePreviousCar) {
    pointerAt(at(0), true);
    EXPECT_TRUE(pressedLook(0));
    for (std::size_t i = 1; i < 5; ++i) EXPECT_TRUE(normalLook(i)) << i;
    EXPECT_EQ(logLinesContaining("mouse hit on next"), 1);
    EXPECT_EQ(shownCar(), 0);

    pointerAt(at(1), false);
    // Button 1 took the release, yet button 0 must lose its pressed look as well.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_TRUE(normalLook(i)) << i;
    EXPECT_EQ(carSelection::carIndex.value, 5);
    EXPECT_EQ(shownCar(), 5);
    EXPECT_EQ(picker->headingText->text(), "MODEL : Truck");
    EXPECT_EQ(picker->carSpeedDisplayText->text(), "Top speed : 180 kmh");
    EXPECT_EQ(picker->carPriceDisplayText->text(), "PRice  :     7000 ");
    // Car 5 has no purchase flag, so buy is offered and play is hidden.
    EXPECT_TRUE(buttons[3]->gameObject().activeSelf());
    EXPECT_FALSE(buttons[2]->gameObject().activeSelf());
}

TEST_F(Picker, AReleaseThatHitsNothingOnlyRestoresTheLooks) {
    pointerAt(at(0), true);
    ASSERT_TRUE(pressedLook(0));
    // The pixel is near a corner of the view, away from all five buttons, so the ray finds no
    // target.
    pointerAt(glm::vec2(5.f, 5.f), false);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_TRUE(normalLook(i)) << i;
    EXPECT_EQ(carSelection::carIndex.value, 0);
    EXPECT_EQ(shownCar(), 0);
    EXPECT_TRUE(showroom->activeSelf());
    EXPECT_FALSE(popUp->activeSelf());
    EXPECT_FALSE(coinPacks->activeSelf());
    EXPECT_FALSE(loading->activeSelf());
}

TEST_F(Picker, StepsWrapRoundAndEveryRowShowsItsTextsAndButtons) {
    // Indexed by carIndex. The texts are compared exactly, so their uneven spacing and capitals
    // are part of what is pinned.
    const struct {
        const char* model;
        const char* speed;
        const char* price;
    } rows[] = {{"MODEL : Hunter ", "Top speed : 120 kmh", "PRice  :    FREE "},
                {"MODEL : Eagle", "Top speed : 130 kmh", "PRice  :     1000 "},
                {"MODEL : Racer ", "Top speed : 130 kmh", "PRice  :     3000 "},
                {"MODEL : Racer-X", "Top speed : 140 kmh", "PRice  :     4000 "},
                {"MODEL : F1-Bike", "Top speed : 160 kmh", "PRice  :     5000 "},
                {"MODEL : Truck", "Top speed : 180 kmh", "PRice  :     7000 "}};
    Settings::setInt(Keys::iscarPurchased(2), 1);
    Settings::setInt(Keys::iscarPurchased(3), 2); // only 1 counts as bought
    // Starting from car 0, the steps visit 1 to 5 and then 6 % 6 = 0, so row 0 is checked as the
    // result of the wrap.
    for (int step = 1; step <= 6; ++step) {
        picker->showNextcar();
        const int row = step % 6;
        SCOPED_TRACE(row);
        EXPECT_EQ(carSelection::carIndex.value, row);
        EXPECT_EQ(shownCar(), row);
        EXPECT_EQ(picker->headingText->text(), rows[row].model);
        EXPECT_EQ(picker->carSpeedDisplayText->text(), rows[row].speed);
        EXPECT_EQ(picker->carPriceDisplayText->text(), rows[row].price);
        // Row 0 is free and row 2 has the flag 1. Row 3 holds 2, so it still offers buy.
        const bool playable = row == 0 || row == 2;
        EXPECT_EQ(buttons[2]->gameObject().activeSelf(), playable);
        EXPECT_EQ(buttons[3]->gameObject().activeSelf(), !playable);
    }
}

TEST_F(Picker, BuyCarOpensThePopUpOrTheCoinPacksByTheCoinsNeeded) {
    // A balance equal to the coins needed is enough: row 1 passes with 1000 and fails with 999.
    // Row 5 passes with 6500 and fails with 5999, so its limit is not the 7000 in its price text.
    const struct {
        int row;
        int coins;
        bool popUp;
    } cases[] = {{5, 6500, true}, {5, 5999, false}, {1, 1000, true}, {1, 999, false}, {4, 5000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " with " + std::to_string(c.coins));
        // Setting the index does not refresh the screen by itself; showcarINFO() does, so that the
        // buy button is there to be tapped.
        carSelection::carIndex = c.row;
        picker->showcarINFO();
        setCoins(c.coins);
        tapAt(at(3));
        EXPECT_EQ(popUp->activeSelf(), c.popUp);
        EXPECT_EQ(coinPacks->activeSelf(), !c.popUp);
        EXPECT_FALSE(showroom->activeSelf());
        // The tap hid the showroom and the buttons with it. It must be active again before the
        // next case can tap, and the panels must be closed so that no result is left over.
        popUp->setActive(false);
        coinPacks->setActive(false);
        showroom->setActive(true);
    }
}

TEST_F(Picker, TheFreeCarOpensNothingAndPlayShowsTheLoadingPanel) {
    // A free car hides the buy button, so the purchase is called directly instead of through a
    // tap.
    picker->purchasecars();
    EXPECT_TRUE(showroom->activeSelf());
    EXPECT_FALSE(popUp->activeSelf());
    EXPECT_FALSE(coinPacks->activeSelf());
    tapAt(at(2));
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_FALSE(showroom->activeSelf());
}

TEST_F(Picker, EnablingShowsTheStoredStateOfTheShownCarButLeavesTheTexts) {
    carSelection::carIndex = 3;
    Settings::setInt(Keys::iscarPurchased(3), 1);
    // Switching the object off and on runs the enable step, which reads the purchase flag of car 3
    // and swaps the buttons. The heading stays empty because no step or showcarINFO() has run.
    showroom->setActive(false);
    showroom->setActive(true);
    EXPECT_TRUE(buttons[2]->gameObject().activeSelf());
    EXPECT_FALSE(buttons[3]->gameObject().activeSelf());
    EXPECT_EQ(picker->headingText->text(), "");
}

TEST_F(Picker, DevelopmentKeysWorkOnlyInDevMode) {
    setCoins(10);
    InputState::get().tapKey(Key::P);
    // A tap is a press followed by a release, and the two frames let both be handled.
    frames(2);
    EXPECT_EQ(Settings::getInt(Keys::TotalCoins, 0), 10);
    Application::setDevMode(true);
    InputState::get().tapKey(Key::P);
    frames(2);
    // The wallet's own shortcut adds its 10000 as P goes down; the picker adds 999999 as it comes up.
    EXPECT_EQ(Settings::getInt(Keys::TotalCoins, 0), 10 + 10000 + 999999);
    EXPECT_EQ(wallet->totalCoins, 10 + 10000 + 999999);
    Settings::setInt(Keys::iscarPurchased(1), 1);
    InputState::get().tapKey(Key::Q);
    frames(2);
    // Q removes the keys altogether, which hasKey() can tell apart from a stored 0.
    EXPECT_FALSE(Settings::hasKey(Keys::TotalCoins));
    EXPECT_FALSE(Settings::hasKey(Keys::iscarPurchased(1)));
}

// A click on a 2D button in front of a 3D one belongs to the interface alone.
TEST_F(Picker, APointerTheInterfaceTakesIsNotCastIntoTheScene) {
    GameObject* canvas = ui::makeCanvas("Canvas");
    // The button fills the canvas, so it covers the pixel of every 3D button.
    ui::makeButton(canvas, "Cover", "", RectLayout::fill());
    tapAt(at(0));
    EXPECT_TRUE(normalLook(0));
    EXPECT_EQ(carSelection::carIndex.value, 0);
    EXPECT_EQ(logLinesContaining("mouse hit on"), 0);
}

TEST_F(Picker, MissingSceneDataIsReportedOnceAndChangesNothing) {
    picker->uiCamera = nullptr;
    picker->carMeshObjs.clear();
    // The second round shows that each report appears once, however often the input is repeated.
    // at() uses the fixture's camera, so it still works after the picker has lost its own.
    for (int i = 0; i < 2; ++i) {
        tapAt(at(0));
        picker->showNextcar();
    }
    EXPECT_EQ(carSelection::carIndex.value, 0);
    EXPECT_EQ(logLinesContaining("no uiCamera"), 1);
    EXPECT_EQ(logLinesContaining("no car models"), 1);
}

} // namespace
} // namespace rw::test
