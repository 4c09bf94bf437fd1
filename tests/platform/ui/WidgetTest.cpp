/*
 * Checks how buttons, toggles, scrollbars and fill images hold their state and tell others about
 * changes. A widget reports through bindings, which name an operation on a target behaviour and
 * pass text, and through listeners, which are plain callbacks. The tests record both, then compare
 * the order, the arguments and the silence expected when nothing changed. They also cover targets
 * and widgets that are destroyed before or during a notification.
 */
#include "UiTestSupport.h"

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Toggle.h"

#include <limits>

namespace rw::test::uitest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using ButtonTest = UiTest;

// Four bindings are made but three calls arrive, as one names an unknown operation. A binding
// without an argument sends the object's name, while an explicit empty string is sent as it is, so
// empty and absent must stay distinct.
TEST_F(ButtonTest, ClickCallsBindingsInOrderWithTheButtonNameByDefault) {
    Button* play = ui::makeButton(canvas, "Play", "Play", RectLayout::centred(glm::vec2(200.f, 80.f)));
    std::vector<std::string> order;
    play->bind(controller, "OnButtonClick")
        .bind(controller, "OnButtonClick", std::string("BottomRight "))
        .bind(controller, "NoSuchOperation")
        .bind(controller, "OnButtonClick", std::string(""))
        .onClick([&] { order.push_back("listener saw " + std::to_string(controller->seen.size())); });

    EXPECT_TRUE(play->click());
    // The unknown operation is logged and the bindings after it still run; listeners run last.
    EXPECT_THAT(controller->seen, ElementsAre("OnButtonClick:Play", "OnButtonClick:BottomRight ", "OnButtonClick:"));
    // The listener notes how many calls were already recorded, so 3 proves that it ran after the
    // last binding.
    EXPECT_THAT(order, ElementsAre("listener saw 3"));
    EXPECT_THAT(errors(), ElementsAre("Recorder has no operation named NoSuchOperation."));

    // The name is read at click time: renaming the object changes what handlers see.
    controller->seen.clear();
    play->gameObject().setName("Home");
    play->click();
    // The first binding is the one without an argument; the others keep their fixed text after the
    // rename.
    EXPECT_EQ(controller->seen.front(), "OnButtonClick:Home");
}

TEST_F(ButtonTest, DestroyedOrMissingTargetsAreSkipped) {
    Recorder* doomed = GameObject::create("Doomed")->addComponent<Recorder>();
    Button* b = ui::makeButton(canvas, "Go", "", RectLayout::centred(glm::vec2(100.f)));
    b->bind(doomed, "OnButtonClick").bind(nullptr, "OnButtonClick").bind(controller, "OnButtonClick");
    destroy(&doomed->gameObject());
    // A frame runs first so that the click meets a target which is already gone.
    frames(1);

    EXPECT_TRUE(b->click());
    EXPECT_THAT(controller->seen, ElementsAre("OnButtonClick:Go"));
    // Only the binding that never had a target is a content mistake worth a line.
    EXPECT_THAT(errors(), ElementsAre("Canvas/Go binds OnButtonClick to no behaviour."));
}

// A handler that takes the button's whole scene away at once.
class Wrecker : public Behaviour {
public:
    RW_COMPONENT(Wrecker)
    Ref<GameObject> victim;
    // The reference yields null once its object is destroyed, so a second call does nothing.
    void Wreck() {
        if (GameObject* g = victim.get()) World::get().destroyImmediate(*g);
    }
    const CallTable& calls() const override {
        // The table is built once and shared by the instances; its text key is the name that bind
        // refers to.
        static const CallTable table = CallTable().on("Wreck", &Wrecker::Wreck);
        return table;
    }
};

TEST_F(ButtonTest, HandlerDestroyingTheButtonAtOnceIsSafe) {
    Button* b = ui::makeButton(canvas, "Quit", "Quit", RectLayout::centred(glm::vec2(100.f)));
    // The wrecker and the controller live outside the canvas, so they survive its destruction and
    // the second binding still has a target.
    Wrecker* wrecker = GameObject::create("Wrecker")->addComponent<Wrecker>();
    wrecker->victim = canvas;
    bool listenerRan = false;
    b->bind(wrecker, "Wreck").bind(controller, "OnButtonClick").onClick([&] { listenerRan = true; });
    // After the click b points at a destroyed button, so the test asks this reference instead of
    // touching b.
    Ref<Button> handle(b);

    EXPECT_TRUE(b->click());
    EXPECT_FALSE(handle);
    // Bindings were copied before the first call; listeners belong to the gone button and stay quiet.
    EXPECT_THAT(controller->seen, ElementsAre("OnButtonClick:Quit"));
    EXPECT_FALSE(listenerRan);
}

// Each of the three conditions is broken alone and restored before the next, so a refused click
// can be blamed on that condition.
TEST_F(ButtonTest, OnlyAnInteractableEnabledActiveButtonClicks) {
    Button* b = ui::makeButton(canvas, "Buy", "Buy", RectLayout::centred(glm::vec2(100.f)));
    b->bind(controller, "OnButtonClick");

    b->interactable = false;
    EXPECT_FALSE(b->click());
    b->interactable = true;
    b->setEnabled(false);
    EXPECT_FALSE(b->click());
    b->setEnabled(true);
    // The canvas is switched off rather than the button, which shows that activity is inherited
    // from the parents.
    canvas->setActive(false);
    EXPECT_FALSE(b->click());
    EXPECT_THAT(controller->seen, IsEmpty());

    canvas->setActive(true);
    EXPECT_TRUE(b->click());
    EXPECT_THAT(controller->seen, ElementsAre("OnButtonClick:Buy"));
}

// Out-of-range input goes to the nearer end, including the infinities, and NaN becomes 0. NaN
// needs its own care because comparisons with it are false, so a plain clamp by comparison can let
// it through.
TEST_F(UiTest, FillAmountScrollValueAndSizeClampToUnitRange) {
    Image* bar = ui::makeImage(canvas, "Health", RectLayout::fill());
    Scrollbar* sb = ui::makeScrollbar(canvas, "Progress", RectLayout::centred(glm::vec2(400.f, 30.f)));
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float in;
        float out;
    } cases[] = {{-0.5f, 0.f}, {0.f, 0.f}, {0.25f, 0.25f}, {1.f, 1.f}, {1.5f, 1.f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.f}, {inf, 1.f}, {-inf, 0.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        // Starting from 0.5 shows that the next call really wrote: after -0.5 gave 0, an ignored 0
        // would otherwise pass unnoticed. The scrollbar value is reset for the same reason.
        bar->setFillAmount(0.5f);
        bar->setFillAmount(c.in);
        EXPECT_EQ(bar->fillAmount(), c.out);
        sb->setValue(0.5f);
        sb->setValue(c.in);
        EXPECT_EQ(sb->value(), c.out);
        sb->setSize(c.in);
        EXPECT_EQ(sb->size(), c.out);
    }
}

TEST_F(UiTest, ScrollbarNotifiesOnlyWhenTheClampedValueChanges) {
    Scrollbar* sb = ui::makeScrollbar(canvas, "Bar", RectLayout::centred(glm::vec2(400.f, 30.f)));
    std::vector<float> heard;
    sb->bind(controller, "Scrolled").onValueChanged([&](float v) { heard.push_back(v); });

    sb->setValue(0.25f);
    sb->setValue(0.25f);
    // 2 is clamped to 1 and differs from 0.25, so it notifies; the comparison is made after the
    // clamp, not on the raw input.
    sb->setValue(2.f);
    sb->setValue(5.f); // still 1 after the clamp
    sb->setValueWithoutNotify(0.f);
    sb->setSize(0.7f);
    // Bindings get the value as text and listeners as a float. The quiet set to 0 and the size
    // change add nothing to either list.
    EXPECT_THAT(controller->seen, ElementsAre("Scrolled:0.25", "Scrolled:1"));
    EXPECT_THAT(heard, ElementsAre(0.25f, 1.f));
    EXPECT_EQ(sb->value(), 0.f);
}

using ToggleTest = UiTest;

TEST_F(ToggleTest, ChangesNotifyWithTheNewValueAndMoveTheCheckmark) {
    Toggle* t = ui::makeToggle(canvas, "Sound", "Sound", RectLayout::centred(glm::vec2(200.f, 40.f)));
    std::vector<bool> heard;
    // The first binding has no argument and sends the new state as text; the second sends its
    // fixed text whichever way the toggle goes.
    t->bind(controller, "Toggled").bind(controller, "OnButtonClick", std::string("Sound"));
    t->onValueChanged([&](bool on) { heard.push_back(on); });
    // A fatal check, because the lines below dereference the check mark.
    ASSERT_NE(t->graphic(), nullptr);
    EXPECT_FALSE(t->graphic()->enabled());

    t->setIsOn(true);
    t->setIsOn(true);
    EXPECT_TRUE(t->graphic()->enabled());
    // The quiet change still updates the state and the check mark, so the next switch to on counts
    // as a change and notifies again.
    t->setIsOnWithoutNotify(false);
    EXPECT_FALSE(t->isOn());
    EXPECT_FALSE(t->graphic()->enabled());
    t->setIsOn(true);
    t->setIsOn(false);
    // Three changes notify, on, on and off, and two bindings answer each, giving six entries in
    // binding order.
    EXPECT_THAT(controller->seen, ElementsAre("Toggled:true", "OnButtonClick:Sound", "Toggled:true",
                                              "OnButtonClick:Sound", "Toggled:false", "OnButtonClick:Sound"));
    EXPECT_THAT(heard, ElementsAre(true, true, false));
}

TEST_F(ToggleTest, GroupKeepsOneOn) {
    // The group sits on the canvas, so it outlives the member destroyed further down.
    auto* group = canvas->addComponent<ToggleGroup>();
    Toggle* a = ui::makeToggle(canvas, "Tilt", "", RectLayout::centred(glm::vec2(40.f)), true);
    Toggle* b = ui::makeToggle(canvas, "Buttons", "", RectLayout::centred(glm::vec2(40.f)), true);
    a->setGroup(group);
    b->setGroup(group); // joining while on switches the other off, quietly
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    a->bind(controller, "OnButtonClick", std::string("Tilt:"));
    b->bind(controller, "Toggled");

    a->setIsOn(true);
    EXPECT_TRUE(a->isOn());
    EXPECT_FALSE(b->isOn());
    // The toggle being switched off reports before the one being switched on, so handlers hear
    // "off" first.
    EXPECT_THAT(controller->seen, ElementsAre("Toggled:false", "OnButtonClick:Tilt:"));

    // The only one on cannot be switched off unless the group allows it.
    controller->seen.clear();
    // The refusal is silent as well: the state stays on and no binding is called.
    a->setIsOn(false);
    EXPECT_TRUE(a->isOn());
    EXPECT_THAT(controller->seen, IsEmpty());
    group->allowSwitchOff = true;
    a->setIsOn(false);
    EXPECT_FALSE(a->isOn());

    // A destroyed member leaves the group without dangling.
    destroy(&b->gameObject());
    frames(1);
    EXPECT_EQ(group->toggles(), std::vector<Toggle*>{a});
    // Switching on makes the group deal with its other members, so this also exercises the list
    // after b has left it.
    a->setIsOn(true);
    EXPECT_TRUE(a->isOn());
}

} // namespace
} // namespace rw::test::uitest
