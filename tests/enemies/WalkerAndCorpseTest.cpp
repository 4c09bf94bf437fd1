/*
 * Checks the walkers in the middle of the road, the corpse a run-over leaves behind, and the pools
 * of lane targets. A walker has two separate ends: a tap kills it where it stands without a
 * reward, while the run-over volume removes it, counts it and leaves corpse and blood. The tap is
 * tested first by calling the handler and then through input, camera and interface, as a press on
 * the screen. The corpse is checked by working back from its bodies' velocities to the pushes it
 * gave them. The pools are static lists, so components on different objects rebuild the same one.
 */
#include "tests/enemies/RunFixture.h"

#include "enemies/DeadZombie.h"
#include "enemies/NormalZombieController.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiSystem.h"
#include "run/CameraShake.h"

namespace rw::test {
namespace {

using WState = NormalZombieController::ZombieStates;

// Creates walkers from the real template, by default 20 units down the road, and returns them
// after their first step.
class Walker : public RunFixture {
protected:
    NormalZombieController* walker(glm::vec3 at = {1.f, -0.406f, 20.f}) {
        // Set before the walker is created, so that its very first step already finds the run in
        // this state.
        run->presentstate = Side::middle;
        GameObject* g = instantiate(content::walkerZombieTemplate(), at, glm::quat(1.f, 0.f, 0.f, 0.f));
        steps(1);
        return g->getComponent<NormalZombieController>();
    }
};

TEST_F(Walker, FacesTheVehicleAndShufflesTowardItAsAKinematicTrigger) {
    NormalZombieController* w = walker();
    EXPECT_TRUE(w->rigidbody->isKinematic());
    EXPECT_TRUE(w->collider->isTrigger());
    EXPECT_TRUE(w->ZombieAnim->getBool("Walk"));
    const float z0 = w->transform().position().z;
    // 50 steps are one second, so the distance covered equals the speed in number. The unchanged x
    // shows that it walks straight along the road.
    steps(50);
    EXPECT_NEAR(z0 - w->transform().position().z, w->moveSpeed, 0.05f) << "one second toward -z";
    EXPECT_NEAR(w->transform().position().x, 1.f, 1e-4f);
}

TEST_F(Walker, RunningItOverCountsOneKillAndLeavesACorpseAndBlood) {
    NormalZombieController* w = walker();
    Ref<GameObject> zombie(&w->gameObject());
    // The run-over volume arrives: a trigger named as the vehicle's, on a moving kinematic body.
    GameObject* front = GameObject::create("carTrigger");
    front->transform().setPosition({1.f, -0.443f, 10.f});
    auto* body = front->addComponent<Rigidbody>();
    body->setIsKinematic(true);
    auto* box = front->addComponent<BoxCollider>();
    box->setIsTrigger(true);
    // At 0.3 per step the volume moves less than its own depth of 1.2, so it cannot jump over the
    // walker between two steps.
    box->setSize({1.8f, 3.f, 1.2f});
    // 50 steps carry the volume up to 15 units, more than the 10 between them at the start. The
    // loop ends as soon as the walker is gone.
    for (int i = 0; i < 50 && zombie; ++i) {
        front->transform().translate({0.f, 0.f, 0.3f});
        steps(1);
    }
    ASSERT_FALSE(zombie) << "removed at once";
    EXPECT_EQ(hud->inGameKillsCount, 1);
    EXPECT_EQ(hud->inGameCashCount, 5);
    EXPECT_EQ(count("Death2") + count("ZomieRoar") + count("Death3"), 1);
    EXPECT_EQ(live("ZombieCorpse(Clone)"), 1);
    EXPECT_EQ(live("BloodPool(Clone)"), 1);
    // 1.12 s, just over the 1.1 s a corpse lasts, while the blood stays.
    steps(56);
    EXPECT_EQ(live("ZombieCorpse(Clone)"), 0);
    EXPECT_EQ(live("BloodPool(Clone)"), 1);
}

TEST_F(Walker, ATappedWalkerDiesWhereItStandsAndCountsOnlyWhenRunOver) {
    NormalZombieController* w = walker();
    w->onMouseDown();
    EXPECT_EQ(logged("dumb zombie is destroyed"), 1);
    // The tap marks the walker as dead, and this step starts the death animation and moves the
    // state on to none.
    steps(1);
    EXPECT_EQ(w->PresentState, WState::none);
    EXPECT_TRUE(w->ZombieAnim->getBool("death"));
    const glm::vec3 at = w->transform().position();
    steps(20);
    EXPECT_EQ(w->transform().position(), at) << "it no longer walks";
    EXPECT_EQ(hud->inGameKillsCount, 0);
    EXPECT_EQ(live("ZombieCorpse(Clone)"), 0);
    // The fallen walker still has a working trigger, and only now does it bring the kill and the 5
    // cash. This also removes it, so w must not be used afterwards.
    w->onTriggerEnter(*thing("carTrigger", "Untagged"));
    EXPECT_EQ(hud->inGameKillsCount, 1);
    EXPECT_EQ(hud->inGameCashCount, 5);
    // Only the run-over volume's name counts; a tag or another name does nothing.
    NormalZombieController* other = walker({-1.f, -0.406f, 20.f});
    other->onTriggerEnter(*thing("Bullet1(Clone)", "Bullets"));
    other->onTriggerEnter(*thing("Wreck_0", "carTrigger"));
    EXPECT_EQ(other->PresentState, WState::walk);
    EXPECT_EQ(hud->inGameKillsCount, 1);
}

// The tap arrives as a player makes it: a pointer press at the walker's place on the screen,
// picked through the main camera that stands behind it on the road.
class TappedWalker : public Walker {
protected:
    void SetUp() override {
        Walker::SetUp();
        // These tests inject presses and do not call the handler, so input and interface have to
        // run as part of the world.
        World::get().addSystem(&InputState::get());
        World::get().addSystem(&UiSystem::get());
        GameObject* eye = GameObject::create("Main Camera");
        eye->setTag("MainCamera");
        // Same x as the walker and 12 units in front of its z of 20, so it appears in the middle
        // of the view.
        eye->transform().setPosition({1.f, 1.2f, 8.f});
        camera = eye->addComponent<Camera>();
        w = walker();
    }
    // Projects the centre of the walker's capsule, because its origin may lie at the edge of the
    // shape. The offset is added in world units after the transform, so the walker's turn does not
    // affect it. Call it anew for each press, as the walker moves.
    glm::vec2 onScreen(glm::vec3 offset = glm::vec3(0.f)) const {
        const auto* shape = w->gameObject().getComponent<CapsuleCollider>();
        const glm::vec3 p = camera->worldToScreenPoint(w->transform().transformPoint(shape->center()) + offset);
        return {p.x, p.y};
    }
    static void press(glm::vec2 at, int frames = 1) {
        InputState::get().setPointer(at, true);
        // The pointer stays down for this many steps. The release gets a step of its own, so that
        // the next press counts as a new one.
        steps(frames);
        InputState::get().setPointer(at, false);
        steps(1);
    }
    Camera* camera = nullptr;
    NormalZombieController* w = nullptr;
};

TEST_F(TappedWalker, APressOnItIsATapAndAPressBesideItIsNot) {
    // 1.5 units to the side is clear of the body, which shows that the position matters and not
    // just the press.
    press(onScreen({1.5f, 0.f, 0.f}));
    EXPECT_EQ(logged("dumb zombie is destroyed"), 0);
    EXPECT_EQ(w->PresentState, WState::walk);

    press(onScreen(), 5); // held for a while: still one tap
    EXPECT_EQ(logged("dumb zombie is destroyed"), 1);
    EXPECT_EQ(w->PresentState, WState::none) << "dead, then its death animation started";
    EXPECT_TRUE(w->ZombieAnim->getBool("death"));
    EXPECT_EQ(hud->inGameKillsCount, 0);
}

TEST_F(TappedWalker, AFingerTapsItTooButNotThroughAWidgetThatTakesThePress) {
    GameObject* canvas = ui::makeCanvas("Hud");
    // The image fills the whole canvas, so it covers the walker wherever that appears on the
    // screen.
    Image* cover = ui::makeImage(canvas, "Cover", RectLayout::fill());
    press(onScreen());
    EXPECT_EQ(logged("dumb zombie is destroyed"), 0) << "the interface took the press";

    destroy(&cover->gameObject());
    // The cover goes at the end of this step. A touch sent earlier could still land on it.
    steps(1);
    InputState::get().setTouch(0, onScreen(), true);
    steps(1);
    InputState::get().setTouch(0, onScreen(), false);
    steps(1);
    EXPECT_EQ(logged("dumb zombie is destroyed"), 1);
    EXPECT_EQ(w->PresentState, WState::none);
}

class Corpse : public RunFixture {};

// The main body flies down the road whatever way the corpse turned; every part with a body,
// the main one included, also gets a push along its own facing.
TEST_F(Corpse, ThrowsItsMainBodyForwardAndEachLimbAlongItsFacing) {
    // Gravity would add a downward speed within the single step and bend the directions compared
    // below.
    Physics::setGravity(glm::vec3(0.f));
    CameraShake* shake = GameObject::create("Rig")->addComponent<CameraShake>();
    shake->setEnabled(false); // keeps what it was told
    CameraShake::Static = shake;
    // After one step: only the parts' light drag has acted on the push.
    auto along = [](glm::vec3 v, glm::vec3 dir) { return glm::dot(glm::normalize(v), glm::normalize(dir)); };
    // Fixed seeds make the random turns and strengths repeatable, and six of them try several
    // combinations.
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        Random::seed(seed);
        // Cleared for each corpse, or the 0.6 left by the previous one would satisfy the check.
        shake->shake = 0.f;
        GameObject* g = instantiate(content::zombieCorpseTemplate(), {0.f, 10.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
        auto* corpse = g->getComponent<DeadZombie>();
        ASSERT_TRUE(corpse && corpse->rb);
        steps(1);
        EXPECT_FLOAT_EQ(shake->shake, 0.6f);
        const float yaw = g->transform().eulerAngles().y;
        // Adding 0.5 keeps tiny errors below a multiple of 60 from wrapping: 119.98 becomes
        // 120.48, which leaves 0.48, where the plain remainder would be 59.98.
        EXPECT_NEAR(std::fmod(yaw + 0.5f, 60.f), 0.5f, 0.05f) << "a sixth of a turn: " << yaw;
        const float f = corpse->Force;
        Rigidbody* main = corpse->rb.get();
        // The main body gets two pushes. Taking off the one along its own facing, Force divided by
        // mass, leaves only the throw down the road.
        const glm::vec3 own = main->velocity() - main->transform().forward() * f / main->mass();
        EXPECT_GT(along(own, {0.f, 0.f, 1.f}), 0.999f) << "world forward, whichever way it turned";
        // Turns the throw back into a multiple of Force. It must be close to a whole number from 4
        // to 6, and the 0.1 allows for drag.
        const float n = own.z * main->mass() / f;
        EXPECT_NEAR(n, std::round(n), 0.1f);
        EXPECT_GE(std::round(n), 4.f);
        EXPECT_LE(std::round(n), 6.f);
        int limbs = 0;
        for (Rigidbody* part : g->getComponentsInChildren<Rigidbody>()) {
            // Skipped because its extra throw would spoil both the direction and the speed
            // expected of a limb.
            if (part == main) continue;
            ++limbs;
            EXPECT_GT(along(part->velocity(), part->transform().forward()), 0.999f) << part->gameObject().name();
            // A single push of Force gives a speed of Force / mass, and the 2 % leaves room for
            // drag.
            EXPECT_NEAR(glm::length(part->velocity()), f / part->mass(), 0.02f * f / part->mass()) << part->gameObject().name();
        }
        // Without this count the loop would also pass on a corpse that has no limbs.
        EXPECT_EQ(limbs, 5);
        destroy(g);
        steps(1);
    }
}

class LanePools : public EngineTest {};

TEST_F(LanePools, EnablingCollectsTheTaggedTargetsAndRebuildsFromTheScene) {
    GameObject* holder = GameObject::create("Pools");
    holder->addComponent<ZombiestargetLeft>();
    EXPECT_TRUE(ZombiestargetLeft::Avalabletargets->empty()) << "nothing tagged yet";

    std::vector<GameObject*> left;
    for (const char* name : {"L1", "L2"}) {
        left.push_back(GameObject::create(name));
        left.back()->setTag("ZombiePositionLeft");
    }
    GameObject::create("R1")->setTag("ZombiePositionRight");
    GameObject* hidden = GameObject::create("L3");
    hidden->setTag("ZombiePositionLeft");
    // Switched off before the second pool component is added, so the collection there must pass it
    // over although its tag fits.
    hidden->setActive(false);
    auto* pools = GameObject::create("Pools2");
    // Adding the component enables it, which fills the static list that the first holder had left
    // empty.
    auto* l = pools->addComponent<ZombiestargetLeft>();
    pools->addComponent<ZombiestargetRight>();
    ASSERT_EQ(ZombiestargetLeft::Avalabletargets->size(), 2u) << "active targets only";
    EXPECT_EQ(ZombiestargetRight::Avalabletargets->size(), 1u);

    // A zombie holds L1; enabling the pool again finds it in the scene, so once it is given back
    // the pool lists it twice.
    Ref<GameObject> held = ZombiestargetLeft::Avalabletargets->front();
    // Does by hand what a zombie does when it takes a target: the list now holds only L2.
    ZombiestargetLeft::Avalabletargets->erase(ZombiestargetLeft::Avalabletargets->begin());
    l->setEnabled(false);
    // Enabling collects L1 and L2 from the scene again. Giving L1 back then makes three entries,
    // two of them L1.
    l->setEnabled(true);
    ZombiestargetLeft::Avalabletargets->push_back(held);
    int times = 0;
    for (const auto& t : ZombiestargetLeft::Avalabletargets.value) times += t == held ? 1 : 0;
    EXPECT_EQ(ZombiestargetLeft::Avalabletargets->size(), 3u);
    EXPECT_EQ(times, 2);
}

} // namespace
} // namespace rw::test
