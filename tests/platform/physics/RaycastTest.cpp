/*
 * Casts rays and taps along the z axis through a fixed row of objects and checks what is hit, at
 * what distance and who is told. SetUp builds the row anew for each test, and the expected
 * distances follow from its positions and box sizes. Most tests cast without stepping the world
 * first, so queries must find colliders that were only just made or switched.
 */
#include "PhysicsTestSupport.h"

namespace rw::test {
namespace {

class PhysicsRaycast : public PhysicsTest {
protected:
    // Along +z from the origin: a trigger gate, a static wall, then a body built from two child
    // colliders, the second of which faces the ray.
    void SetUp() override {
        // The base must come first, since the objects below are made in the engine it prepares.
        PhysicsTest::SetUp();
        // All boxes are 1 m deep, so the faces toward the origin lie at z = 2.5 for the gate, 4.5
        // for the wall, 9.5 for the bed and 13.5 for the cab.
        gate = object("Gate", {0.f, 0.f, 3.f});
        box(gate, {2.f, 2.f, 1.f}, true);
        wall = object("Wall", {0.f, 0.f, 5.f});
        wallCollider = box(wall, {2.f, 2.f, 1.f});
        truck = object("Truck", {0.f, 0.f, 12.f});
        truckBody = body(truck, true);
        // The cab is made before the bed but lies behind it, so a result in creation order would
        // differ from one in order of distance.
        cab = object("Cab", {0.f, 0.f, 2.f}, truck);
        box(cab, {2.f, 2.f, 1.f});
        GameObject* bed = object("Bed", {0.f, 0.f, -2.f}, truck);
        bedCollider = box(bed, {2.f, 2.f, 1.f});
    }
    GameObject* gate = nullptr;
    GameObject* wall = nullptr;
    BoxCollider* wallCollider = nullptr;
    GameObject* truck = nullptr;
    Rigidbody* truckBody = nullptr;
    GameObject* cab = nullptr;
    BoxCollider* bedCollider = nullptr;
};

TEST_F(PhysicsRaycast, FindsTheNearestColliderWithinTheDistance) {
    const glm::vec3 origin(0.f, 0.f, 0.f);
    const glm::vec3 ahead(0.f, 0.f, 2.f); // any length: the direction is what counts
    struct Case {
        const char* what;
        float maxDistance;
        bool triggers;
        const char* hitName; // null: no hit
        // Read only when a hit is expected.
        float distance;
    };
    const Case cases[] = {
        {"short of everything", 2.f, true, nullptr, 0.f},
        {"triggers are skipped by default", 100.f, false, "Wall", 4.5f},
        {"and hit when asked for", 100.f, true, "Gate", 2.5f},
        {"short of the wall", 4.f, false, nullptr, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool found = Physics::raycast(origin, ahead, c.maxDistance, hit, c.triggers);
        ASSERT_EQ(found, c.hitName != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.gameObject->name(), c.hitName);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        // The ray starts at z = 0 and runs along z, so the point's z equals the distance. It would
        // not if the direction's length of 2 leaked into the result.
        EXPECT_NEAR(hit.point.z, c.distance, 1e-4f);
        EXPECT_NEAR(hit.normal.z, -1.f, 1e-4f);
        EXPECT_EQ(hit.rigidbody.get(), nullptr);
    }
}

TEST_F(PhysicsRaycast, HitsTheChildColliderOfABodyAndSkipsDisabledOnes) {
    wallCollider->setEnabled(false);
    RaycastHit hit;
    // The trigger argument is left out, so the gate is passed over, and with the wall disabled the
    // bed is the nearest.
    ASSERT_TRUE(Physics::raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 100.f, hit));
    EXPECT_EQ(hit.collider.get(), bedCollider);
    EXPECT_EQ(hit.rigidbody.get(), truckBody);
    // The truck at 12, the bed 2 m nearer and half its depth: 12 - 2 - 0.5 = 9.5.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);

    wallCollider->setEnabled(true);
    const std::vector<RaycastHit> all = Physics::raycastAll({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 100.f);
    std::vector<std::string> names;
    for (const RaycastHit& h : all) names.push_back(h.gameObject->name());
    // Nearest first, with both child colliders of the one body listed separately. The wall is back
    // as soon as it is enabled, without a step.
    EXPECT_EQ(names, (std::vector<std::string>{"Wall", "Bed", "Cab"}));
}

TEST_F(PhysicsRaycast, SeesBodiesWhereTheLastStepLeftThem) {
    truckBody->setIsKinematic(false);
    // Without gravity the truck stays level on the ray instead of dropping out of it.
    truckBody->setUseGravity(false);
    truckBody->setVelocity({0.f, 0.f, 10.f});
    steps(10); // two metres on
    wallCollider->setEnabled(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 100.f, hit));
    // The bed's face was at 9.5, and 10 steps of 0.02 s at 10 m/s add 2.
    EXPECT_NEAR(hit.distance, 11.5f, 1e-3f);
}

TEST_F(PhysicsRaycast, TapCallsMouseDownOnTheObjectHit) {
    ContactLog* gateLog = log(gate);
    ContactLog* wallLog = log(wall);
    ContactLog* truckLog = log(truck);
    ContactLog* cabLog = log(cab);
    // SetUp keeps only the bed's collider, so its object is reached through that.
    ContactLog* bedLog = log(&bedCollider->gameObject());

    // Triggers take taps (a walker that has become a trigger can still be tapped).
    EXPECT_TRUE(Physics::dispatchTap({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}));
    EXPECT_EQ(gateLog->taps, 1);
    EXPECT_EQ(wallLog->taps, 0);

    // A collider on a body's child: the child and the body's object both hear of it.
    EXPECT_TRUE(Physics::dispatchTap({0.f, 0.f, 30.f}, {0.f, 0.f, -1.f}));
    // Coming from behind, the ray meets the cab's back face at z = 14.5 before the bed, and only
    // the nearest collider takes the tap.
    EXPECT_EQ(cabLog->taps, 1);
    EXPECT_EQ(truckLog->taps, 1);
    EXPECT_EQ(bedLog->taps, 0);

    // Nothing lies behind the origin, so the tap reports no hit and the earlier total of two, one
    // for the gate and one for the truck, must stand.
    EXPECT_FALSE(Physics::dispatchTap({0.f, 0.f, 0.f}, {0.f, 0.f, -1.f}));
    EXPECT_EQ(gateLog->taps + wallLog->taps + truckLog->taps, 2);
}

} // namespace
} // namespace rw::test
