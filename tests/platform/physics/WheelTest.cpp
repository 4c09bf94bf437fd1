/*
 * Drives a simulated four-wheeled car over a flat floor and checks its ride height, drive,
 * braking, steering, and what happens when a wheel or the body is removed. The fixture builds
 * floor, chassis, body and wheels and steps the world until the car rests, so the tests start from
 * a settled car. They then set torques and angles on the wheels, step the world, and read results
 * from the body or from the wheels' poses and rpm. The car's forward is +z and its right is +x.
 */
#include "PhysicsTestSupport.h"

#include "platform/physics/WheelCollider.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace rw::test {
namespace {

// A one-tonne car on four wheels over a wide floor; the wheels hang 0.2 below the chassis centre.
class PhysicsWheels : public PhysicsTest {
protected:
    static constexpr float kRadius = 0.35f;
    static constexpr float kTravel = 0.3f;
    static constexpr float kSpring = 35000.f;
    static constexpr float kMass = 1000.f;

    // Also called by hand after an engine reset, so it has to replace every pointer the fixture
    // holds.
    void SetUp() override {
        PhysicsTest::SetUp();
        ground({400.f, 1.f, 400.f});
        car = object("Car", {0.f, 1.f, 0.f});
        box(car, {1.8f, 0.5f, 4.f});
        rb = body(car);
        rb->setMass(kMass);
        const char* names[4] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
        // Same order as the names: indices 0 and 1 are the front pair at z = +1.4, which drive()
        // steers.
        const glm::vec3 at[4] = {
            {-0.9f, -0.2f, 1.4f}, {0.9f, -0.2f, 1.4f}, {-0.9f, -0.2f, -1.4f}, {0.9f, -0.2f, -1.4f}};
        for (int i = 0; i < 4; ++i) {
            wheels[i] = object(names[i], at[i], car)->addComponent<WheelCollider>();
            wheels[i]->setRadius(kRadius);
            wheels[i]->setSuspensionDistance(kTravel);
            wheels[i]->setSpring(kSpring);
        }
        steps(100); // settle
    }
    // Torque goes to all four wheels. The settings stay on the wheels after the call, and n = 0
    // changes them without stepping.
    void drive(float torque, float steer, int n) {
        for (WheelCollider* w : wheels) w->setMotorTorque(torque);
        wheels[0]->setSteerAngle(steer);
        wheels[1]->setSteerAngle(steer);
        steps(n);
    }
    // A wheel's axle as the chassis sees it; spin does not change it, steering does.
    glm::vec3 axleInChassis(const WheelCollider& w) const {
        glm::vec3 p;
        glm::quat r;
        w.getWorldPose(p, r);
        return glm::inverse(car->transform().rotation()) * (r * glm::vec3(1.f, 0.f, 0.f));
    }

    GameObject* car = nullptr;
    Rigidbody* rb = nullptr;
    WheelCollider* wheels[4] = {};
};

TEST_F(PhysicsWheels, CarSettlesOnItsSprings) {
    // Each spring carries a quarter of the weight.
    const float compression = kMass * 9.81f / 4.f / kSpring;
    // Compression is 1000 * 9.81 / 4 / 35000 = 0.070, so the centre rests at 0.35 + 0.3 - 0.070 +
    // 0.2 = 0.780.
    EXPECT_NEAR(car->transform().position().y, kRadius + kTravel - compression + 0.2f, 1e-3f);
    EXPECT_NEAR(glm::length(rb->velocity()), 0.f, 0.01f);
    for (WheelCollider* w : wheels) {
        SCOPED_TRACE(w->gameObject().name());
        EXPECT_TRUE(w->isGrounded());
        glm::vec3 p;
        glm::quat r;
        w->getWorldPose(p, r);
        EXPECT_NEAR(p.y, kRadius, 1e-3f);
        // Local x and z can stand for world ones because the car still sits unturned at x = z = 0.
        const glm::vec3 local = w->transform().localPosition();
        EXPECT_NEAR(p.x, local.x, 0.01f);
        EXPECT_NEAR(p.z, local.z, 0.01f);
        EXPECT_NEAR(w->rpm(), 0.f, 1.f);
    }
}

TEST_F(PhysicsWheels, MotorTorqueDrivesItForwardAndBrakesStopIt) {
    drive(400.f, 0.f, 100);
    const glm::vec3 v = rb->velocity();
    EXPECT_GT(car->transform().position().z, 5.f);
    EXPECT_NEAR(car->transform().position().x, 0.f, 0.05f);
    EXPECT_GT(v.z, 5.f);
    EXPECT_NEAR(car->transform().forward().x, 0.f, 0.01f);
    for (WheelCollider* w : wheels) {
        SCOPED_TRACE(w->gameObject().name());
        EXPECT_TRUE(w->isGrounded());
        // Rolling without slipping: the spin matches the road speed.
        EXPECT_NEAR(w->rpm(), v.z / (glm::two_pi<float>() * kRadius) * 60.f, 0.005f * w->rpm());
    }

    // Takes the motor torque off before the brakes go on; the steps follow below.
    drive(0.f, 0.f, 0);
    for (WheelCollider* w : wheels) w->setBrakeTorque(3000.f);
    steps(100);
    EXPECT_NEAR(rb->velocity().z, 0.f, 0.1f);
}

TEST_F(PhysicsWheels, SteerAngleTurnsTheFrontWheelsAndTheCar) {
    struct Case {
        const char* what;
        float steer;
        float side; // +1: toward +x, the car's right
    };
    const Case cases[] = {{"positive steers right", 15.f, 1.f}, {"negative steers left", -15.f, -1.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetEngine();
        SetUp();
        drive(400.f, 0.f, 50);
        drive(400.f, c.steer, 100);
        EXPECT_GT(car->transform().position().x * c.side, 1.f);
        EXPECT_GT(car->transform().forward().x * c.side, 0.2f);
        // A turn by the steer angle about +y takes the axle (1, 0, 0) to z = -sin: -0.259 for 15
        // degrees.
        const float s = std::sin(glm::radians(c.steer));
        EXPECT_NEAR(axleInChassis(*wheels[0]).z, -s, 1e-3f);
        EXPECT_NEAR(axleInChassis(*wheels[1]).z, -s, 1e-3f);
        EXPECT_NEAR(axleInChassis(*wheels[2]).z, 0.f, 1e-3f);
    }
}

TEST_F(PhysicsWheels, LosingAWheelLeavesTheOthersRunning) {
    drive(400.f, 0.f, 20);
    // wheels[3] must not be touched from here on, hence the loop over three.
    destroy(&wheels[3]->gameObject());
    steps(20);
    // The vehicle runs on with three wheels, each still reporting its own pose.
    for (int i = 0; i < 3; ++i) {
        glm::vec3 p;
        glm::quat r;
        wheels[i]->getWorldPose(p, r);
        const glm::vec3 hub = wheels[i]->transform().position();
        // Height is left out, since the wheel moves up and down on its suspension.
        EXPECT_NEAR(glm::length(glm::vec2(p.x - hub.x, p.z - hub.z)), 0.f, 0.1f);
    }
    EXPECT_GT(rb->velocity().z, 1.f);

    // Without its body a wheel rests where its object is.
    destroy(rb);
    steps(1);
    EXPECT_FALSE(wheels[0]->isGrounded());
    EXPECT_EQ(wheels[0]->rpm(), 0.f);
    glm::vec3 p;
    glm::quat r;
    wheels[0]->getWorldPose(p, r);
    EXPECT_LE(glm::length(p - wheels[0]->transform().position()), kTravel + 1e-4f);
}

} // namespace
} // namespace rw::test
