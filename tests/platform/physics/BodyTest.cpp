/*
 * Runs small scenes through the physics and compares the resulting poses and velocities with
 * values worked out by hand. Tests build objects with the support helpers, advance them with
 * steps() and read back through Rigidbody, Transform or a raycast. One step is 0.02 s, so 50 steps
 * make a second, and the expected distances below rest on that. Several tests change the scene
 * between steps, because poses written by scripts, reparenting, and bodies added or removed have
 * to reach a simulation that is already running.
 */
#include "PhysicsTestSupport.h"

#include <glm/gtc/constants.hpp>

namespace rw::test {
namespace {

using PhysicsBodies = PhysicsTest;

TEST_F(PhysicsBodies, ForceModesChangeVelocityByTheirOwnRule) {
    enum class What { Force, Torque };
    struct Case {
        const char* what;
        What kind;
        ForceMode mode;
        bool kinematic;
        float expected; // velocity (or angular velocity) along x after one step, from 10 units on a 2 kg body
    };
    // With a 0.02 s step, 10 units on 2 kg give 0.1 as a force, 0.2 as an acceleration, 5 as an
    // impulse and 10 as a velocity change.
    const Case cases[] = {
        {"force over one step", What::Force, ForceMode::Force, false, 10.f / 2.f * Time::kFixedStep},
        {"acceleration ignores mass", What::Force, ForceMode::Acceleration, false, 10.f * Time::kFixedStep},
        {"impulse divides by mass", What::Force, ForceMode::Impulse, false, 5.f},
        {"velocity change is taken as given", What::Force, ForceMode::VelocityChange, false, 10.f},
        {"kinematic bodies ignore forces", What::Force, ForceMode::Impulse, true, 0.f},
        {"angular acceleration ignores inertia", What::Torque, ForceMode::Acceleration, false, 10.f * Time::kFixedStep},
        {"angular velocity change", What::Torque, ForceMode::VelocityChange, false, 10.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from an empty scene; otherwise the bodies, all placed at the origin,
        // would overlap and push each other.
        resetEngine();
        GameObject* g = object("Body", {0.f, 0.f, 0.f});
        box(g, {1.f, 2.f, 3.f});
        // The last argument turns gravity off, which keeps the y velocity at zero.
        Rigidbody* rb = body(g, c.kinematic, false);
        rb->setMass(2.f);
        // Drag would shave a little off the spin in each step and pull the torque cases away from
        // their exact figures.
        rb->setAngularDrag(0.f);
        if (c.kind == What::Force) {
            rb->addForce({10.f, 0.f, 0.f}, c.mode);
        } else {
            rb->addTorque({10.f, 0.f, 0.f}, c.mode);
        }
        steps(1);
        const glm::vec3 v = c.kind == What::Force ? rb->velocity() : rb->angularVelocity();
        EXPECT_NEAR(v.x, c.expected, 1e-4f);
        EXPECT_NEAR(v.y, 0.f, 1e-6f);
        EXPECT_NEAR(v.z, 0.f, 1e-6f);
        // A force lasts one step only.
        steps(1);
        // A force carried over into the second step would read 0.2 here instead of 0.1.
        const glm::vec3 later = c.kind == What::Force ? rb->velocity() : rb->angularVelocity();
        EXPECT_NEAR(later.x, c.expected, 1e-4f);
    }
}

TEST_F(PhysicsBodies, KinematicFlagCanBeSwitchedWhileRunning) {
    GameObject* ball = object("Ball", {0.f, 10.f, 0.f});
    sphere(ball, 0.5f);
    Rigidbody* rb = body(ball);
    steps(10);
    // Ten steps of free fall give about -1.96, so the body is clearly moving before it is frozen.
    ASSERT_LT(rb->velocity().y, -1.f);

    rb->setIsKinematic(true);
    const glm::vec3 frozenAt = ball->transform().position();
    steps(30);
    EXPECT_EQ(ball->transform().position(), frozenAt);
    EXPECT_EQ(rb->velocity(), glm::vec3(0.f));

    rb->setIsKinematic(false);
    steps(10);
    // The fall starts again from rest, since the switch cleared the velocity; ten steps then cover
    // about 0.2 units.
    EXPECT_LT(ball->transform().position().y, frozenAt.y - 0.1f);
}

TEST_F(PhysicsBodies, FrozenAxesHoldAgainstGravityVelocityAndTorque) {
    GameObject* g = object("Vehicle", {0.f, 1.f, 0.f});
    box(g, {2.f, 1.f, 4.f});
    Rigidbody* rb = body(g);
    rb->setVelocity({1.f, 5.f, 0.f}); // already rising when the axis is frozen
    rb->setConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    steps(10);
    rb->setVelocity({1.f, 5.f, 0.f});
    rb->addTorque({0.f, 50.f, 0.f}, ForceMode::Impulse);
    steps(15);

    // Compared exactly, because a frozen axis must not drift at all, not even by rounding. The
    // free x axis still covers 25 steps * 0.02 s * 1 = 0.5.
    EXPECT_EQ(g->transform().position().y, 1.f);
    EXPECT_NEAR(g->transform().position().x, 0.5f, 1e-4f);
    EXPECT_EQ(rb->velocity().y, 0.f);
    EXPECT_EQ(rb->angularVelocity(), glm::vec3(0.f));
    EXPECT_EQ(g->transform().rotation(), glm::quat(1.f, 0.f, 0.f, 0.f));
}

TEST_F(PhysicsBodies, SpinsAboutItsCentreOfMass) {
    // Volume-weighted: a unit cube at x = 0 and a double one at x = 3 balance at x = 2.
    GameObject* g = object("Dumbbell", {0.f, 0.f, 0.f});
    box(g, {1.f, 1.f, 1.f});
    GameObject* far = object("Far", {3.f, 0.f, 0.f}, g);
    box(far, {2.f, 1.f, 1.f});
    Rigidbody* rb = body(g, false, false);
    rb->setAngularDrag(0.f);
    steps(1);
    // The volumes are 1 and 2, so the centre is (1 * 0 + 2 * 3) / 3 = 2.
    EXPECT_NEAR(rb->centerOfMass().x, 2.f, 1e-5f);

    // Half a turn about the vertical through the centre of mass carries the object's origin to x = 4.
    rb->setAngularVelocity({0.f, glm::pi<float>(), 0.f});
    // Pi radians per second for one second. The origin, 2 to the left of the centre, ends 2 to its
    // right at x = 4, and the far box goes from x = 3 to x = 1.
    steps(50);
    EXPECT_NEAR(g->transform().position().x, 4.f, 1e-3f);
    EXPECT_NEAR(g->transform().position().z, 0.f, 1e-3f);
    EXPECT_NEAR(far->transform().position().x, 1.f, 1e-3f);

    // An explicit centre overrides it, in the object's own frame.
    rb->setCenterOfMass({0.f, 0.f, 1.f});
    rb->setAngularVelocity({0.f, glm::pi<float>(), 0.f});
    // After the half turn the object's own +z points along world -z, so the pivot lies near (4, 0,
    // -1).
    const glm::vec3 pivot = rb->worldCenterOfMass();
    steps(50);
    EXPECT_NEAR(glm::length(rb->worldCenterOfMass() - pivot), 0.f, 1e-3f);
    // Half a turn mirrors the origin through the pivot: from (4, 0, 0) to pivot + (pivot - start),
    // about (4, 0, -2).
    EXPECT_NEAR(glm::length(g->transform().position() - (pivot + (pivot - glm::vec3(4.f, 0.f, 0.f)))), 0.f, 1e-3f);
}

TEST_F(PhysicsBodies, ScriptedTransformsMoveBodiesAndStaticColliders) {
    // A dynamic body moved by a script carries on from where it was put, velocity kept.
    GameObject* ball = object("Ball", {0.f, 20.f, 0.f});
    sphere(ball, 0.5f);
    Rigidbody* rb = body(ball);
    steps(10);
    const float falling = rb->velocity().y;
    ball->transform().setPosition({30.f, 20.f, 0.f});
    steps(1);
    EXPECT_NEAR(ball->transform().position().x, 30.f, 1e-5f);
    EXPECT_LT(ball->transform().position().y, 20.f);
    // Faster than before the move: the new position neither stopped the fall nor reset its speed.
    EXPECT_LT(rb->velocity().y, falling);

    // A road piece leapfrogs ahead: the physics finds it where the script put it.
    GameObject* road = object("Road", {0.f, 0.f, 0.f});
    box(road, {4.f, 1.f, 10.f});
    // This step lets the physics see the road at its first place, so the translate below moves a
    // collider already in the simulation.
    steps(1);
    road->transform().translate({0.f, 0.f, 20.f});
    GameObject* car = object("Car", {0.f, 2.f, 20.f});
    sphere(car, 0.5f);
    body(car);
    steps(100);
    // The road's top is at 0.5 and the ball's radius is 0.5, so it rests at 1. At its old place
    // the road reached only to z = 5, and a car at z = 20 would have fallen past it.
    EXPECT_NEAR(car->transform().position().y, 1.f, 0.02f);
}

TEST_F(PhysicsBodies, BodiesCanBeAddedToAndTakenFromAStaticColliderWhileRunning) {
    GameObject* wreck = object("Wreck", {0.f, 5.f, 0.f});
    BoxCollider* c = box(wreck, {2.f, 1.f, 4.f});
    steps(5);
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
    // A collider without a body is static, so gravity leaves it where it is.
    EXPECT_EQ(wreck->transform().position(), glm::vec3(0.f, 5.f, 0.f));

    auto* rb = wreck->addComponent<Rigidbody>();
    rb->addForce({0.f, 0.f, 300.f});
    // The link is there at once, before a step has run.
    EXPECT_EQ(c->attachedRigidbody(), rb);
    steps(1);
    // 300 * 0.02 = 6 units per second, which takes the new body's mass to be 1.
    EXPECT_NEAR(rb->velocity().z, 300.f * Time::kFixedStep, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, -9.81f * Time::kFixedStep, 1e-3f);
    EXPECT_GT(wreck->transform().position().z, 0.f);

    destroy(rb);
    steps(1);
    // Sampled after the step that follows the removal, so the motion the body had already made
    // does not count against the collider staying put.
    const glm::vec3 left = wreck->transform().position();
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
    steps(10);
    EXPECT_EQ(wreck->transform().position(), left);
    // Still there as a static collider.
    RaycastHit hit;
    EXPECT_TRUE(Physics::raycast(left + glm::vec3(0.f, 10.f, 0.f), {0.f, -1.f, 0.f}, 20.f, hit));
    EXPECT_EQ(hit.collider.get(), c);
}

TEST_F(PhysicsBodies, ReparentedCollidersJoinTheBodyAbove) {
    GameObject* car = object("Car", {0.f, 0.f, 0.f});
    sphere(car, 0.5f);
    Rigidbody* rb = body(car, false, false);
    GameObject* plate = object("Plate", {0.f, 0.f, 3.f});
    BoxCollider* c = box(plate, {1.f, 1.f, 1.f});
    // The plate goes through one step as a separate static collider, so the reparenting has to
    // move a shape the physics already knows.
    steps(1);
    ASSERT_EQ(c->attachedRigidbody(), nullptr);

    plate->setParentObject(car);
    EXPECT_EQ(c->attachedRigidbody(), rb);
    rb->setVelocity({0.f, 10.f, 0.f});
    steps(10);
    // The plate rides along with the body: at y = 2 now, not where it was left.
    RaycastHit hit;
    // The body has risen 10 * 0.2 s = 2 units. Coming from z = 10, the ray meets the plate at z =
    // 3 before the car's sphere at z = 0.
    ASSERT_TRUE(Physics::raycast({0.f, 2.f, 10.f}, {0.f, 0.f, -1.f}, 20.f, hit));
    EXPECT_EQ(hit.collider.get(), c);
    EXPECT_EQ(hit.rigidbody.get(), rb);
    EXPECT_NEAR(plate->transform().position().y, 2.f, 1e-3f);
}

TEST_F(PhysicsBodies, ChildBodiesMoveOnTheirOwn) {
    // A ragdoll: the root's motion does not drag a child part that has its own body.
    GameObject* root = object("Corpse", {0.f, 0.f, 0.f});
    sphere(root, 0.5f);
    Rigidbody* rootBody = body(root, false, false);
    GameObject* arm = object("Arm", {0.f, 0.f, 5.f}, root);
    sphere(arm, 0.25f);
    body(arm, false, false);
    rootBody->setVelocity({1.f, 0.f, 0.f});

    steps(50);

    EXPECT_NEAR(root->transform().position().x, 1.f, 1e-4f);
    // The arm is still a child in the hierarchy, so for its world x to stay at 0 its local x has
    // to become -1 as the root moves to 1.
    EXPECT_NEAR(arm->transform().position().x, 0.f, 1e-4f);
    EXPECT_NEAR(arm->transform().position().z, 5.f, 1e-4f);
}

TEST_F(PhysicsBodies, ScaleAppliesToColliderShapes) {
    ground();
    GameObject* g = object("Crate", {0.f, 3.f, 0.f});
    g->transform().setLocalScale({1.f, 2.f, 1.f});
    // The size is in local units and the object's scale doubles its height; with the scale ignored
    // the crate would rest at 0.5.
    box(g, {1.f, 1.f, 1.f});
    body(g);
    steps(150);
    // Two units tall, it rests with its centre one unit above the ground.
    EXPECT_NEAR(g->transform().position().y, 1.f, 0.02f);
}

TEST_F(PhysicsBodies, SameSceneRunsTheSameBitForBitAfterAFreshLaunch) {
    const auto run = [] {
        ground();
        std::vector<Rigidbody*> crates;
        for (int i = 0; i < 12; ++i) {
            const float f = static_cast<float>(i);
            // The crates overlap sideways and each is turned 17 degrees further than the one
            // below, so they land on one another and the run depends on many contacts, where a
            // change in solving order would show.
            GameObject* g = object("Crate", {0.3f * static_cast<float>(i % 3), 1.f + 1.1f * f, 0.2f * static_cast<float>(i % 2)});
            g->transform().setEulerAngles({0.f, 17.f * f, 5.f});
            box(g, {1.f, 1.f, 1.f});
            crates.push_back(body(g));
        }
        steps(200);
        std::vector<float> out;
        for (Rigidbody* rb : crates) {
            const glm::vec3 p = rb->position();
            const glm::quat r = rb->rotation();
            // Seven numbers per crate, copied out so that the result outlives the scene when the
            // engine is reset.
            out.insert(out.end(), {p.x, p.y, p.z, r.w, r.x, r.y, r.z});
        }
        return out;
    };
    const std::vector<float> first = run();
    resetEngine();
    // Exact equality on purpose: a tolerance would hide small differences that grow over a longer
    // run.
    EXPECT_EQ(run(), first);
}

TEST_F(PhysicsBodies, SleepingBodiesWakeWhenPushed) {
    ground();
    GameObject* g = object("Crate", {0.f, 0.5f, 0.f});
    box(g, {1.f, 1.f, 1.f});
    Rigidbody* rb = body(g);
    // The crate starts in contact with the ground, so four seconds leave it ample time to settle
    // and fall asleep.
    steps(200);
    EXPECT_TRUE(rb->isSleeping());
    rb->addForce({0.f, 5.f, 0.f}, ForceMode::VelocityChange);
    // Awake straight after the call, without waiting for a step.
    EXPECT_FALSE(rb->isSleeping());
    steps(5);
    // Five steps at about 5 units per second lift it by roughly 0.45, well past the 0.1 asked for.
    EXPECT_GT(g->transform().position().y, 0.6f);
}

} // namespace
} // namespace rw::test
