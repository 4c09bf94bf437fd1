#include "UiTestSupport.h"

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <functional>

namespace rw::test::uitest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr glm::vec2 kCentre{640.f, 360.f};

class PointerTest : public UiTest {
public:
    Button* button(GameObject* parent, const std::string& name, glm::vec2 size = glm::vec2(200.f, 100.f),
                   glm::vec2 offset = glm::vec2(0.f)) {
        Button* b = ui::makeButton(parent, name, "", RectLayout::centred(size, offset));
        b->bind(controller, "OnButtonClick");
        return b;
    }
    void tap(glm::vec2 at) {
        UiSystem::get().pointerDown(at);
        UiSystem::get().pointerUp(at);
    }
};

TEST_F(PointerTest, TopMostOfOverlappingButtonsTakesTheClick) {
    struct Case {
        const char* what;
        std::function<void(PointerTest&)> build;
        const char* clicked;
    };
    const Case cases[] = {
        {"later sibling draws on top",
         [](PointerTest& t) {
             t.button(t.canvas, "A");
             t.button(t.canvas, "B");
         },
         "B"},
        {"child draws over its parent",
         [](PointerTest& t) {
             Button* a = t.button(t.canvas, "A", glm::vec2(600.f));
             t.button(&a->gameObject(), "B");
         },
         "B"},
        {"higher sorting order wins over hierarchy order",
         [](PointerTest& t) {
             t.canvas->getComponent<Canvas>()->sortingOrder = 5;
             t.button(t.canvas, "A");
             t.button(ui::makeCanvas("Overlay", 0), "B");
         },
         "A"},
        {"equal sorting order: the later canvas",
         [](PointerTest& t) {
             t.button(t.canvas, "A");
             t.button(ui::makeCanvas("Overlay", 0), "B");
         },
         "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetEngine();
        SetUp();
        c.build(*this);
        tap(kCentre);
        EXPECT_THAT(controller->seen, ElementsAre(std::string("OnButtonClick:") + c.clicked));
    }
}

TEST_F(PointerTest, WidgetsThatCannotTakeThePointerLetItThroughOrBlockIt) {
    struct Case {
        const char* what;
        std::function<void(Button& top, GameObject& overlay)> disable;
        std::vector<std::string> clicks;
    };
    const Case cases[] = {
        {"inactive object", [](Button& top, GameObject&) { top.gameObject().setActive(false); }, {"OnButtonClick:Under"}},
        {"disabled image", [](Button& top, GameObject&) { top.gameObject().getComponent<Image>()->setEnabled(false); },
         {"OnButtonClick:Under"}},
        {"image not a raycast target",
         [](Button& top, GameObject&) { top.gameObject().getComponent<Image>()->raycastTarget = false; },
         {"OnButtonClick:Under"}},
        {"disabled canvas", [](Button&, GameObject& overlay) { overlay.getComponent<Canvas>()->setEnabled(false); },
         {"OnButtonClick:Under"}},
        {"inactive canvas", [](Button&, GameObject& overlay) { overlay.setActive(false); }, {"OnButtonClick:Under"}},
        // Still drawn, so it covers what is behind it, but clicks nothing.
        {"non-interactable button", [](Button& top, GameObject&) { top.interactable = false; }, {}},
        {"disabled button", [](Button& top, GameObject&) { top.setEnabled(false); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetEngine();
        SetUp();
        button(canvas, "Under");
        GameObject* overlay = ui::makeCanvas("Overlay", 1);
        Button* top = button(overlay, "Top");
        c.disable(*top, *overlay);
        tap(kCentre);
        EXPECT_EQ(controller->seen, c.clicks);
        EXPECT_FALSE(top->pressed());
    }
}

TEST_F(PointerTest, DownOnOneButtonAndUpOnAnotherClicksNeither) {
    Button* left = button(canvas, "Left", glm::vec2(100.f), glm::vec2(-300.f, 0.f));
    Button* right = button(canvas, "Right", glm::vec2(100.f), glm::vec2(300.f, 0.f));
    auto* leftHooks = left->gameObject().addComponent<Recorder>();
    auto* rightHooks = right->gameObject().addComponent<Recorder>();
    const glm::vec2 l = kCentre + glm::vec2(-300.f, 0.f);
    const glm::vec2 r = kCentre + glm::vec2(300.f, 0.f);

    EXPECT_TRUE(UiSystem::get().pointerDown(l));
    EXPECT_TRUE(left->pressed());
    UiSystem::get().pointerUp(r);
    EXPECT_FALSE(left->pressed());
    EXPECT_THAT(controller->seen, IsEmpty());
    // The release belongs to the press: a finger sliding off a steering button still lets go of it.
    EXPECT_THAT(leftHooks->seen, ElementsAre("down Left", "up Left"));
    EXPECT_THAT(rightHooks->seen, IsEmpty());

    // Down off any widget and up on one: no click either, but the widget hears the release.
    EXPECT_FALSE(UiSystem::get().pointerDown(glm::vec2(5.f)));
    UiSystem::get().pointerUp(r);
    EXPECT_THAT(controller->seen, IsEmpty());
    EXPECT_THAT(rightHooks->seen, ElementsAre("up Right"));

    tap(r);
    EXPECT_THAT(controller->seen, ElementsAre("OnButtonClick:Right"));
}

TEST_F(PointerTest, EachPointerReleasesItsOwnPress) {
    auto* left = ui::makeImage(canvas, "Button_left", RectLayout::pinned({0.f, 0.f}, glm::vec2(200.f)))
                     ->gameObject().addComponent<Recorder>();
    auto* right = ui::makeImage(canvas, "Button_Right", RectLayout::pinned({1.f, 0.f}, glm::vec2(200.f)))
                      ->gameObject().addComponent<Recorder>();

    UiSystem::get().pointerDown(glm::vec2(100.f), 0);
    UiSystem::get().pointerDown(glm::vec2(1180.f, 100.f), 1);
    UiSystem::get().pointerUp(glm::vec2(1180.f, 100.f), 0); // finger 0 lifts after sliding over the other button
    EXPECT_THAT(left->seen, ElementsAre("down Button_left", "up Button_left"));
    EXPECT_THAT(right->seen, ElementsAre("down Button_Right"));
    EXPECT_TRUE(UiSystem::get().holding(1));
    UiSystem::get().pointerUp(glm::vec2(1180.f, 100.f), 1);
    EXPECT_THAT(right->seen, ElementsAre("down Button_Right", "up Button_Right"));
}

TEST_F(PointerTest, HooksClimbFromTheHitToTheButtonWithoutStoppingAtALabelBehaviour) {
    Button* buy = button(canvas, "Buy");
    Text* price = ui::makeText(&buy->gameObject(), "Price", "250");
    auto* priceHooks = price->gameObject().addComponent<Recorder>();
    auto* buyHooks = buy->gameObject().addComponent<Recorder>();
    auto* canvasHooks = canvas->addComponent<Recorder>();

    tap(kCentre);
    EXPECT_THAT(controller->seen, ElementsAre("OnButtonClick:Buy"));
    EXPECT_THAT(priceHooks->seen, ElementsAre("down Price", "up Price"));
    EXPECT_THAT(buyHooks->seen, ElementsAre("down Buy", "up Buy"));
    // The button handles it; the canvas above it never hears of it.
    EXPECT_THAT(canvasHooks->seen, IsEmpty());

    // Disabled behaviours get no hooks; a plain image with no button climbs to the canvas.
    priceHooks->setEnabled(false);
    ui::makeImage(canvas, "Backdrop", RectLayout::pinned({0.f, 0.f}, glm::vec2(50.f)));
    tap(kCentre);
    tap(glm::vec2(10.f));
    EXPECT_THAT(priceHooks->seen, ElementsAre("down Price", "up Price"));
    EXPECT_THAT(canvasHooks->seen, ElementsAre("down Canvas", "up Canvas"));
}

TEST_F(PointerTest, TogglesFlipAndScrollbarsFollowThePointer) {
    Toggle* toggle = ui::makeToggle(canvas, "Lights", "", RectLayout::pinned({0.f, 0.f}, glm::vec2(40.f)));
    toggle->bind(controller, "Toggled");
    tap(glm::vec2(20.f));
    tap(glm::vec2(20.f)); // the check mark inside the box is hit while on; it climbs to the toggle
    EXPECT_THAT(controller->seen, ElementsAre("Toggled:true", "Toggled:false"));

    // Track 440..840 px, handle 80 px: the handle's centre travels 480..800.
    Scrollbar* bar = ui::makeScrollbar(canvas, "Volume", RectLayout::centred(glm::vec2(400.f, 40.f)));
    controller->seen.clear();
    bar->bind(controller, "Scrolled");
    UiSystem::get().pointerDown(glm::vec2(560.f, 360.f));
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    UiSystem::get().pointerMove(glm::vec2(2000.f, 0.f)); // dragging keeps going off the bar
    EXPECT_FLOAT_EQ(bar->value(), 1.f);
    expectRect(screenRectOf(*GameObject::find("Handle")), glm::vec2(760.f, 340.f), glm::vec2(840.f, 380.f));
    expectRect(bar->handleRect(), glm::vec2(760.f, 340.f), glm::vec2(840.f, 380.f));
    UiSystem::get().pointerUp(glm::vec2(2000.f, 0.f));
    UiSystem::get().pointerMove(glm::vec2(440.f, 360.f)); // released: no more dragging
    EXPECT_THAT(controller->seen, ElementsAre("Scrolled:0.25", "Scrolled:1"));

    bar->setDirection(ScrollDirection::RightToLeft);
    UiSystem::get().pointerDown(glm::vec2(560.f, 360.f));
    EXPECT_FLOAT_EQ(bar->value(), 0.75f);
    expectRect(bar->handleRect(), glm::vec2(520.f, 340.f), glm::vec2(600.f, 380.f));
}

// Adds the input and interface systems to the frame loop for one test, as the game does.
class FrameLoopSystems {
public:
    FrameLoopSystems() {
        for (System* s : {static_cast<System*>(&InputState::get()), static_cast<System*>(&UiSystem::get())}) {
            const auto& present = World::get().systems();
            if (std::find(present.begin(), present.end(), s) != present.end()) continue;
            World::get().addSystem(s);
            added_.push_back(s);
        }
    }
    ~FrameLoopSystems() {
        for (System* s : added_) World::get().removeSystem(s);
        InputState::get().onReset();
        UiSystem::get().onReset();
    }

private:
    std::vector<System*> added_;
};

TEST_F(PointerTest, FrameLoopFeedsThePrimaryPointerFromInput) {
    FrameLoopSystems systems;
    button(canvas, "Start");
    InputState::get().setPointer(kCentre, true);
    frames(1);
    EXPECT_TRUE(GameObject::find("Start")->getComponent<Button>()->pressed());
    frames(2); // held, not pressed again
    InputState::get().setPointer(kCentre, false);
    frames(1);
    EXPECT_THAT(controller->seen, ElementsAre("OnButtonClick:Start"));
}

// A thumb holds a steering button while the other taps the fire buttons: each finger presses and
// releases its own widget, and the mouse is a pointer of its own besides.
TEST_F(PointerTest, EveryFingerPressesAndReleasesItsOwnWidget) {
    FrameLoopSystems systems;
    auto* steer = button(canvas, "Steer", glm::vec2(200.f), glm::vec2(-400.f, 0.f));
    auto* steerHooks = steer->gameObject().addComponent<Recorder>();
    button(canvas, "Fire", glm::vec2(200.f), glm::vec2(400.f, 0.f));
    const glm::vec2 steerAt = screenRectOf(steer->gameObject()).centre();
    const glm::vec2 fireAt = screenRectOf(*GameObject::find("Fire")).centre();
    InputState& in = InputState::get();

    in.setTouch(1, steerAt, true);
    frames(1);
    // A tap that comes and goes between two frames still clicks, and twice is two shots.
    for (int shot = 0; shot < 2; ++shot) {
        in.setTouch(2, fireAt, true);
        in.setTouch(2, fireAt, false);
        frames(2);
    }
    EXPECT_TRUE(steer->pressed()) << "the other finger's taps let go of the held button";
    EXPECT_THAT(steerHooks->seen, ElementsAre("down Steer"));
    // The mouse clicks beside the fingers.
    in.setPointer(fireAt, true);
    frames(1);
    in.setPointer(fireAt, false);
    frames(1);
    EXPECT_THAT(controller->seen, ElementsAre("OnButtonClick:Fire", "OnButtonClick:Fire", "OnButtonClick:Fire"));
    // The steering finger slides onto the fire button and lifts there: it lets go of what it held,
    // and clicks nothing.
    in.setTouch(1, fireAt, true);
    frames(1);
    in.setTouch(1, fireAt, false);
    frames(1);
    EXPECT_FALSE(steer->pressed());
    EXPECT_THAT(steerHooks->seen, ElementsAre("down Steer", "up Steer"));
    EXPECT_EQ(controller->seen.size(), 3u);
}

// The first finger is also the primary pointer, for code that reads one; the widgets hear it once.
TEST_F(PointerTest, TheFingerThatIsThePointerPressesOnce) {
    FrameLoopSystems systems;
    auto* hooks = button(canvas, "Start")->gameObject().addComponent<Recorder>();
    InputState::get().setTouch(0, kCentre, true);
    frames(1);
    EXPECT_TRUE(Input::pointerDown());
    InputState::get().setTouch(0, kCentre, false);
    frames(1);
    EXPECT_TRUE(Input::pointerUp());
    EXPECT_THAT(hooks->seen, ElementsAre("down Start", "up Start"));
    EXPECT_THAT(controller->seen, ElementsAre("OnButtonClick:Start"));
}

} // namespace
} // namespace rw::test::uitest
