// The configurable trigger: what each action does to its target, how often it fires, and when.
#include "EngineTest.h"

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scenes/Scene.h"
#include "platform/scenes/SceneManager.h"
#include "platform/time/Time.h"
#include "runui/scene/Kel_Event.h"
#include "runui/scene/MyEnableScript.h"

#include <algorithm>
#include <string>

namespace rw::test {
namespace {

using Mode = Kel_Event::Mode;

class KelEvent : public EngineTest {
protected:
    // Leaving target null is a case of its own: the action then falls on the object that carries
    // the event.
    static Kel_Event* event(GameObject* on, Mode action, Object* target = nullptr) {
        auto* k = on->addComponent<Kel_Event>();
        k->action = action;
        k->target = target;
        return k;
    }
    // Matches a part of the message, so the cases don't depend on its full wording or on object
    // names in it.
    static long warnings(const std::string& part) {
        return std::count_if(Log::lines().begin(), Log::lines().end(),
                             [&](const LogLine& l) { return l.level == LogLevel::Warning && l.text.find(part) != std::string::npos; });
    }
};

// The count starts at 1 and drops with each call, whether or not the action runs: 1, 0, -1.
// Without repeatTrigger the second and third calls leave the door shut; with it, each call opens
// the door.
TEST_F(KelEvent, FiresOnceWithItsConstructedValuesAndEveryTimeWhenRepeating) {
    for (const bool repeat : {false, true}) {
        SCOPED_TRACE(repeat ? "repeating" : "once");
        GameObject* door = GameObject::create("Door");
        door->setActive(false);
        Kel_Event* k = event(GameObject::create("Pad"), Mode::Activate, door);
        EXPECT_EQ(k->triggerCount, 1);
        k->repeatTrigger = repeat;
        k->DoActivateTrigger();
        EXPECT_TRUE(door->activeSelf());
        // Closed again before each call, so an open door can only come from the call that follows.
        door->setActive(false);
        k->DoActivateTrigger();
        EXPECT_EQ(door->activeSelf(), repeat);
        // The same value is expected in both rounds, so repeating doesn't stop the countdown.
        EXPECT_EQ(k->triggerCount, -1);
        door->setActive(false);
        k->DoActivateTrigger();
        EXPECT_EQ(door->activeSelf(), repeat);
        // Both rounds use the same object names, so the second begins with a fresh engine.
        resetEngine();
    }
}

// Each action gets its own event object, because an event with the constructed count fires just
// once.
TEST_F(KelEvent, EachActionOnItsTarget) {
    // Activate, Deactivate, Enable.
    GameObject* shown = GameObject::create("Shown");
    GameObject* hidden = GameObject::create("Hidden");
    hidden->setActive(false);
    auto* script = GameObject::create("Scripted")->addComponent<MyEnableScript>();
    script->setEnabled(false);
    event(GameObject::create("A"), Mode::Deactivate, shown)->DoActivateTrigger();
    event(GameObject::create("B"), Mode::Activate, hidden)->DoActivateTrigger();
    event(GameObject::create("C"), Mode::Enable, script)->DoActivateTrigger();
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_TRUE(script->enabled());

    // A behaviour as target means its object for the object actions; a scene object gives Enable
    // nothing to enable.
    event(GameObject::create("D"), Mode::Deactivate, script)->DoActivateTrigger();
    // The target is the component, yet it is the object carrying it that goes inactive.
    EXPECT_FALSE(script->gameObject().activeSelf());
    // Undoes the step before, so that the Enable check below starts from an active object with a
    // disabled script.
    script->gameObject().setActive(true);
    script->setEnabled(false);
    event(GameObject::create("E"), Mode::Enable, &script->gameObject())->DoActivateTrigger();
    EXPECT_FALSE(script->enabled());

    // Without a target (never set, or gone) it acts on its own object.
    GameObject* self = GameObject::create("Self");
    event(self, Mode::Deactivate)->DoActivateTrigger();
    EXPECT_FALSE(self->activeSelf());
    GameObject* gone = GameObject::create("Gone");
    GameObject* orphan = GameObject::create("Orphan");
    Kel_Event* late = event(orphan, Mode::Deactivate, gone);
    destroy(gone);
    // The frame lets the destroy finish, so the event meets a target that was set once and no
    // longer exists.
    frames(1);
    late->DoActivateTrigger();
    EXPECT_FALSE(orphan->activeSelf());
}

// Replace takes place and rotation from the target, not from the Swap object that carries the
// event and was left at its defaults.
TEST_F(KelEvent, ReplaceClonesTheSourceWhereTheTargetWasAndRemovesTheTarget) {
    Template wreck("Wreck", [](GameObject&) {});
    GameObject* car = GameObject::create("Car");
    car->transform().setPosition(glm::vec3(4.f, 0.f, 9.f));
    car->transform().setRotation(eulerToQuat(glm::vec3(0.f, 30.f, 0.f)));
    Kel_Event* k = event(GameObject::create("Swap"), Mode::Replace, car);
    k->source = wreck;
    k->DoActivateTrigger();
    GameObject* clone = GameObject::find("Wreck(Clone)");
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->transform().position(), glm::vec3(4.f, 0.f, 9.f));
    // The angle has gone from degrees to a quaternion and back, so it is compared with a
    // tolerance, unlike the position.
    EXPECT_NEAR(clone->transform().eulerAngles().y, 30.f, 1e-3f);
    // The clone is there straight after the call, while the removal of the old object is checked a
    // frame later.
    frames(1);
    EXPECT_EQ(GameObject::find("Car"), nullptr);

    // Without a source nothing is cloned and the target stays.
    GameObject* keep = GameObject::create("Keep");
    event(GameObject::create("NoSource"), Mode::Replace, keep)->DoActivateTrigger();
    // Given the same frame as the case above, so a delayed removal would show here too.
    frames(1);
    EXPECT_EQ(GameObject::find("Keep"), keep);
}

// One event sits on a child and the other on a grandchild, so the search has to go down through
// all levels. The switch stands outside the chain and is not among the events it fires.
TEST_F(KelEvent, TriggerFiresEveryKelEventUnderItsTarget) {
    GameObject* chain = GameObject::create("Chain");
    GameObject* a = GameObject::create("LampA");
    GameObject* b = GameObject::create("LampB");
    a->setActive(false);
    b->setActive(false);
    event(GameObject::create("First", chain), Mode::Activate, a);
    GameObject* deeper = GameObject::create("Deeper", chain);
    event(GameObject::create("Second", deeper), Mode::Activate, b);
    event(GameObject::create("Switch"), Mode::Trigger, chain)->DoActivateTrigger();
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
}

// With no target, a Trigger event acts on its own object and so finds itself among the events to
// fire. The nested call has to be refused, or the recursion would not end, while the partner must
// still run.
TEST_F(KelEvent, ATriggerAimedAtItselfRunsOneRoundInsteadOfForever) {
    GameObject* loop = GameObject::create("Loop");
    GameObject* lamp = GameObject::create("Lamp");
    lamp->setActive(false);
    Kel_Event* self = event(loop, Mode::Trigger);
    self->repeatTrigger = true;
    // A partner on the same object, and one that triggers back.
    Kel_Event* partner = event(loop, Mode::Activate, lamp);
    partner->repeatTrigger = true;
    self->DoActivateTrigger();
    EXPECT_TRUE(lamp->activeSelf());
    // Down from 1 to 0 means the partner was called exactly once in this round.
    EXPECT_EQ(partner->triggerCount, 0);
    lamp->setActive(false);
    // A second call from outside still works, so the guard against nesting is released when a
    // round ends.
    self->DoActivateTrigger();
    EXPECT_TRUE(lamp->activeSelf());
    // Two rounds, one warning: the message is not repeated for the same event.
    EXPECT_EQ(warnings("triggers itself"), 1);
}

TEST_F(KelEvent, CanRunWhenEnabledAndWhenDisabled) {
    GameObject* lamp = GameObject::create("Lamp");
    lamp->setActive(false);
    GameObject* holder = GameObject::create("Holder");
    // Inactive before the event is added, so the flags are in place when the object is first
    // enabled. On an active object, enabling would come before they are set.
    holder->setActive(false);
    Kel_Event* k = event(holder, Mode::Activate, lamp);
    k->RunAtOnEnable = true;
    k->RunAtDisable = true;
    // Two firings are expected, one on enabling and one on disabling, and the starting count of 1
    // allows only one without this.
    k->repeatTrigger = true;
    holder->setActive(true);
    EXPECT_TRUE(lamp->activeSelf());
    lamp->setActive(false);
    // Disabling the component alone is enough; its object stays active.
    k->setEnabled(false);
    EXPECT_TRUE(lamp->activeSelf());

    // Neither flag: enabling and disabling do nothing.
    GameObject* other = GameObject::create("Other");
    other->setActive(false);
    Kel_Event* quiet = event(GameObject::create("Quiet"), Mode::Activate, other);
    quiet->setEnabled(false);
    quiet->setEnabled(true);
    EXPECT_FALSE(other->activeSelf());
    // An untouched count shows that the trigger was not called at all, which is stronger than the
    // lamp object staying off.
    EXPECT_EQ(quiet->triggerCount, 1);
}

TEST_F(KelEvent, AnimateHasNothingToPlayAndSaysSoOnce) {
    Kel_Event* k = event(GameObject::create("Anim"), Mode::Animate);
    // Repeating is on so that the second call gets as far as the action; the single warning is
    // then due to the message being held back, not to a spent count.
    k->repeatTrigger = true;
    k->DoActivateTrigger();
    k->DoActivateTrigger();
    EXPECT_EQ(warnings("has no animation to play"), 1);
}

// Through physics: a body entering the trigger volume fires it; leaving and coming back is a second
// contact.
TEST_F(KelEvent, ABodyEnteringTheVolumeFiresIt) {
    PhysicsSystem::get();
    GameObject* lamp = GameObject::create("Lamp");
    lamp->setActive(false);
    GameObject* pad = GameObject::create("Pad");
    pad->addComponent<BoxCollider>()->setIsTrigger(true);
    event(pad, Mode::Activate, lamp);
    GameObject* car = GameObject::create("Car");
    car->transform().setPosition(glm::vec3(0.f, 0.f, -5.f));
    car->addComponent<BoxCollider>();
    auto* body = car->addComponent<Rigidbody>();
    // A kinematic body goes where it is put and isn't pulled down by gravity, so the moves below
    // decide each contact.
    body->setIsKinematic(true);
    // Frame time equals the fixed step, so one call advances physics by one step.
    const auto step = [] { frames(1, static_cast<double>(Time::kFixedStep)); };
    step();
    EXPECT_FALSE(lamp->activeSelf());
    body->setPosition(glm::vec3(0.f));
    // Two steps after each arrival leave room for the overlap to be found and then reported.
    step();
    step();
    EXPECT_TRUE(lamp->activeSelf());
    lamp->setActive(false);
    body->setPosition(glm::vec3(0.f, 0.f, -5.f));
    // A step spent outside ends the first contact. Without it, the return would be the same
    // overlap going on, not a new entry.
    step();
    body->setPosition(glm::vec3(0.f));
    step();
    step();
    // The event doesn't repeat and its count was spent on the first entry, so the second one
    // leaves the lamp off.
    EXPECT_FALSE(lamp->activeSelf()) << "fired on the second contact";
}

} // namespace
} // namespace rw::test

namespace rw::test {
namespace {
// Unloading a scene disables its objects; a Kel_Event that runs then must not leave clones behind
// in the scene that replaces it, nor fail.
TEST_F(KelEvent, RunningWhileItsSceneUnloads) {
    // With no target, Replace works on the Car itself, and disabling the Car during the unload is
    // what sets it off. At that moment a clone would be created between two scenes.
    SceneManager::setBuildList({{"One", {}, [](Scene&) {
                                     GameObject* car = GameObject::create("Car");
                                     auto* k = car->addComponent<Kel_Event>();
                                     k->action = Kel_Event::Mode::Replace;
                                     k->RunAtDisable = true;
                                     k->source = Template("Wreck", [](GameObject&) {});
                                 }},
                                {"Two", {}, [](Scene&) { GameObject::create("Road"); }}});
    SceneManager::loadNow(0);
    frames(1);
    SceneManager::loadNow(1);
    // The second frame gives a late clone time to appear before the search for it.
    frames(2);
    EXPECT_NE(GameObject::find("Road"), nullptr);
    EXPECT_EQ(GameObject::find("Wreck(Clone)"), nullptr);
}
} // namespace
} // namespace rw::test
