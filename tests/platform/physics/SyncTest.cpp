// The physics world looks again only at what changed since its last step; these cases change
// things in the ways a step could overlook: through a parent, through a shape setting alone, after
// standing still a while, or by leaving and rejoining the world.
#include "PhysicsTestSupport.h"

namespace rw::test {
namespace {

class PhysicsSync : public PhysicsTest {
protected:
    // The distance down to the nearest collider below `from`, or -1 when the ray meets nothing.
    static float below(const glm::vec3& from, bool triggers = false) {
        RaycastHit hit;
        return Physics::raycast(from, {0.f, -1.f, 0.f}, 50.f, hit, triggers) ? hit.distance : -1.f;
    }
};

TEST_F(PhysicsSync, StaticCollidersFollowTheirParentsAndTheirOwnSettings) {
    GameObject* street = object("Street", {0.f, 0.f, 0.f});
    GameObject* slab = object("Slab", {0.f, 0.f, 0.f}, street);
    BoxCollider* c = box(slab, {2.f, 1.f, 2.f});
    steps(3);
    EXPECT_NEAR(below({0.f, 10.f, 0.f}), 9.5f, 1e-4f);

    // Only the parent moves: the slab goes with it.
    street->transform().setPosition({0.f, 0.f, 30.f});
    steps(1);
    EXPECT_FLOAT_EQ(below({0.f, 10.f, 0.f}), -1.f);
    EXPECT_NEAR(below({0.f, 10.f, 30.f}), 9.5f, 1e-4f);

    // Only the size changes, the transform stays.
    c->setSize({2.f, 3.f, 2.f});
    steps(1);
    EXPECT_NEAR(below({0.f, 10.f, 30.f}), 8.5f, 1e-4f);

    // Only the trigger flag changes: ordinary rays pass, trigger rays still meet it.
    c->setIsTrigger(true);
    steps(1);
    EXPECT_FLOAT_EQ(below({0.f, 10.f, 30.f}), -1.f);
    EXPECT_NEAR(below({0.f, 10.f, 30.f}, true), 8.5f, 1e-4f);

    // Queries between steps see a change at once, as the step after them does.
    c->setIsTrigger(false);
    slab->transform().setLocalPosition({0.f, 0.f, 4.f});
    EXPECT_NEAR(below({0.f, 10.f, 34.f}), 8.5f, 1e-4f);
}

// A collider deeper down a moving body keeps its shape while only the body moves, and takes up any
// change to a local pose or scale on the way up to the body, or to the body's own scale.
TEST_F(PhysicsSync, CollidersBelowAMovingBodyFollowChangesOnTheWayUp) {
    enum class Change { None, ArmMoves, ArmTurns, PlateScales, TruckScales };
    const struct {
        const char* what;
        Change change;
        float top; // the plate's top above the truck's origin afterwards
    } cases[] = {
        {"only the body moves", Change::None, 1.5f},
        {"the arm between moves", Change::ArmMoves, 3.5f},
        {"the arm between turns upside down", Change::ArmTurns, -0.5f},
        {"the plate's own scale", Change::PlateScales, 2.5f},
        {"the body's scale", Change::TruckScales, 3.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetEngine();
        GameObject* truck = object("Truck", {0.f, 0.f, 0.f});
        body(truck, true, false);
        GameObject* arm = object("Arm", {0.f, 0.f, 0.f}, truck);
        GameObject* plate = object("Plate", {0.f, 1.f, 0.f}, arm);
        box(plate, {1.f, 1.f, 1.f});
        glm::vec3 at(0.f);
        for (int i = 0; i < 4; ++i) {
            at.x += 3.f;
            truck->transform().setPosition(at);
            steps(1);
            EXPECT_NEAR(below(at + glm::vec3(0.f, 10.f, 0.f)), 8.5f, 1e-4f);
        }
        switch (c.change) {
        case Change::None: break;
        case Change::ArmMoves: arm->transform().setLocalPosition({0.f, 2.f, 0.f}); break;
        case Change::ArmTurns:
            arm->transform().setLocalRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(1.f, 0.f, 0.f)));
            break;
        case Change::PlateScales: plate->transform().setLocalScale({1.f, 3.f, 1.f}); break;
        case Change::TruckScales: truck->transform().setLocalScale({2.f, 2.f, 2.f}); break;
        }
        for (int i = 0; i < 2; ++i) {
            at.x += 3.f;
            truck->transform().setPosition(at);
            steps(1);
            EXPECT_NEAR(below(at + glm::vec3(0.f, 10.f, 0.f)), 10.f - c.top, 1e-4f);
        }
    }
}

TEST_F(PhysicsSync, RidingTriggersMeetWhatTheyReachAfterStandingStill) {
    GameObject* wall = object("Wall", {5.f, 0.f, 0.f});
    box(wall, {1.f, 4.f, 4.f});
    ContactLog* wallLog = log(wall);

    // A kinematic shot waits at the muzzle for a few steps, then flies into the wall.
    GameObject* shot = object("Shot", {0.f, 0.f, 0.f});
    Rigidbody* shotBody = body(shot, true, false);
    box(shot, {0.5f, 0.2f, 0.2f}, true);
    ContactLog* shotLog = log(shot);
    steps(5);
    EXPECT_TRUE(shotLog->triggers.empty());
    for (int i = 0; i < 20; ++i) {
        shotBody->movePosition(shot->transform().position() + glm::vec3(0.5f, 0.f, 0.f));
        steps(1);
    }
    ASSERT_EQ(shotLog->triggers.size(), 1u);
    EXPECT_EQ(shotLog->triggers[0]->gameObject().name(), "Wall");
    ASSERT_EQ(wallLog->triggers.size(), 1u);

    // A trigger riding a falling body is found between steps where the last step left the body.
    GameObject* ball = object("Ball", {20.f, 10.f, 0.f});
    body(ball);
    sphere(ball, 0.5f);
    GameObject* halo = object("Halo", {0.f, 0.f, 0.f}, ball);
    sphere(halo, 1.f, true);
    steps(20);
    const float top = ball->transform().position().y + 1.f;
    EXPECT_LT(top, 10.5f); // fallen well below where it started
    EXPECT_NEAR(below({20.f, 20.f, 0.f}, true), 20.f - top, 1e-3f);
}

TEST_F(PhysicsSync, ComponentsLeaveAndRejoinTheWorld) {
    GameObject* roof = object("Roof", {0.f, 0.f, 0.f});
    BoxCollider* c = box(roof, {2.f, 1.f, 2.f});
    steps(1);
    ASSERT_GT(below({0.f, 10.f, 0.f}), 0.f);

    c->setEnabled(false);
    EXPECT_FLOAT_EQ(below({0.f, 10.f, 0.f}), -1.f);
    c->setEnabled(true);
    EXPECT_NEAR(below({0.f, 10.f, 0.f}), 9.5f, 1e-4f);

    // A body that leaves takes its colliders' pushing with it; rejoining, it falls again.
    Rigidbody* rb = body(roof);
    rb->setEnabled(false);
    steps(10);
    EXPECT_EQ(roof->transform().position(), glm::vec3(0.f));
    rb->setEnabled(true);
    steps(10);
    EXPECT_LT(roof->transform().position().y, 0.f);
    EXPECT_LT(rb->velocity().y, 0.f);

    destroy(c);
    steps(1);
    EXPECT_FLOAT_EQ(below({0.f, 10.f, 0.f}), -1.f);

    // After a fresh launch a component made anew joins a fresh world.
    resetEngine();
    GameObject* again = object("Again", {0.f, 0.f, 0.f});
    box(again, {2.f, 1.f, 2.f});
    EXPECT_NEAR(below({0.f, 10.f, 0.f}), 9.5f, 1e-4f);
}

// Bounds a step skips because the sync has just set them must still be where the mover is: each
// mover closes on its target by half a metre a step, a clear gap one step and a clear overlap the
// next, and hears of it on that very step (a trigger riding a body moved by the step follows it
// after the step, so it arrives one step later).
TEST_F(PhysicsSync, MoversMeetWhatTheyReachOnTheStepTheyReachIt) {
    enum class Mover { KinematicTrigger, KinematicSolid, RidingOnDynamic };
    struct Case {
        const char* what;
        Mover mover;
        bool dynamicTarget;
        int step; // the move that first overlaps is the 9th
    };
    const Case cases[] = {
        {"trigger on a kinematic body into a wall", Mover::KinematicTrigger, false, 9},
        {"kinematic body into a resting body", Mover::KinematicSolid, true, 9},
        {"trigger riding a flying body into a wall", Mover::RidingOnDynamic, false, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetEngine();
        // Its near face at x = 4.45: the mover's far face reaches 4.25 after 8 moves and 4.75 after 9.
        GameObject* target = object("Target", {4.95f, 0.f, 0.f});
        box(target, {1.f, 1.f, 1.f});
        if (c.dynamicTarget) body(target, false, false);
        ContactLog* targetLog = log(target);

        GameObject* mover = object("Mover", {0.f, 0.f, 0.f});
        Rigidbody* rb = body(mover, c.mover != Mover::RidingOnDynamic, false);
        GameObject* shape = mover;
        if (c.mover == Mover::RidingOnDynamic) {
            box(mover, {0.1f, 0.1f, 0.1f}, false)->setCenter({-2.f, 0.f, 0.f});
            shape = object("Nose", {0.f, 0.f, 0.f}, mover);
        }
        box(shape, {0.5f, 0.2f, 0.2f}, c.mover != Mover::KinematicSolid);
        steps(3);

        const glm::vec3 move(0.5f, 0.f, 0.f);
        if (c.mover == Mover::RidingOnDynamic) rb->setVelocity(move / Time::kFixedStep);
        int heard = 0;
        for (int i = 1; i <= 12 && heard == 0; ++i) {
            if (c.mover != Mover::RidingOnDynamic) rb->movePosition(mover->transform().position() + move);
            steps(1);
            if (!targetLog->triggers.empty() || !targetLog->collisions.empty()) heard = i;
        }
        EXPECT_EQ(heard, c.step);
    }
}

} // namespace
} // namespace rw::test
