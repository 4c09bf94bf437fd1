/*
 * Checks Car one physics step at a time on a floating four-wheel body. The fixture fills in Car's
 * public fields before the first frame, so that its start finds them set. A drive test then sets
 * the acceleration input, has the probe force a speed, runs one step and reads torque and steering
 * back from the wheel colliders. Tyre placement needs a further frame after the step, while the
 * freeze at the world bounds is tested by calling the collision handler directly.
 */
#include "RunTestSupport.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "run/Car.h"

namespace rw::test {
namespace {

// A floating body with four wheel colliders; a probe that runs before Car sets the speed each step.
class WheelDrive : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        probe = GameObject::create("Probe")->addComponent<Probe>();
        root = GameObject::create("Car");
        body = root->addComponent<Rigidbody>();
        body->setUseGravity(false);
        root->addComponent<BoxCollider>()->setSize(glm::vec3(1.8f, 0.8f, 4.f));
        GameObject* com = GameObject::create("CenterOfMass", root);
        com->transform().setLocalPosition(glm::vec3(0.f, -0.3f, 0.1f));
        car = root->addComponent<Car>();
        for (int i = 0; i < 4; ++i) {
            GameObject* w = GameObject::create("Wheel" + std::to_string(i), root);
            // Odd indices are on the right, and 0 and 1 are in front: wheel 1 is at x 0.8, z 1.3
            // and wheel 2 at x -0.8, z -1.3. The steering test relies on this order.
            w->transform().setLocalPosition(glm::vec3(i % 2 ? 0.8f : -0.8f, -0.3f, i < 2 ? 1.3f : -1.3f));
            wheels[i] = w->addComponent<WheelCollider>();
            car->wheelColliders[static_cast<std::size_t>(i)] = wheels[i];
            tyres[i] = GameObject::create("Tyre" + std::to_string(i), root);
            car->tireMeshes[static_cast<std::size_t>(i)] = tyres[i];
        }
        car->centerOfMass = com;
        car->boostervalue = 2;
        car->speedLimit = 10.f;
        car->start = 30.f;
        car->End = 10.f;
        car->steerCurve = AnimationCurve::linear(0.f, 0.f, 20.f, 1.f);
        // A frame of zero length runs Car's start without time passing; it has to come after the
        // fields above are set.
        frames(1, 0.0);
    }
    // One physics step with the body moving at `speed` along its facing.
    void stepAt(float speed) {
        // The speed is captured by value because the probe keeps the lambda after stepAt has
        // returned.
        probe->onFixed = [this, speed] { body->setVelocity(glm::vec3(0.f, 0.f, speed)); };
        steps(1);
    }

    Probe* probe = nullptr;
    GameObject* root = nullptr;
    Rigidbody* body = nullptr;
    Car* car = nullptr;
    WheelCollider* wheels[4] = {};
    GameObject* tyres[4] = {};
};

TEST_F(WheelDrive, StartTakesTheBodyAndItsCentreOfMass) {
    EXPECT_EQ(Car::Static.get(), car);
    EXPECT_EQ(car->m_rigidBody.get(), body);
    EXPECT_EQ(body->centerOfMass(), glm::vec3(0.f, -0.3f, 0.1f));
}

TEST_F(WheelDrive, TorqueOnlyBelowTheSpeedLimitAndSteeringBySpeed) {
    InputState::get().setAcceleration(glm::vec3(0.5f, 0.f, -1.f));
    // At 9.99 the curve gives 0.4995, so the angle is 30 - 20 x 0.4995 = 20.01, and 0.5 x 2 leaves
    // it unchanged. Exactly 10 already cuts the torque. -5 and 40 lie off the curve and get its
    // end angles.
    const struct {
        float speed;
        float torque;
        float angle; // lerp(30, 10, speed / 20) x 0.5 g x booster 2
    } cases[] = {{0.f, 100.f, 30.f}, {9.99f, 100.f, 20.01f}, {10.f, 0.f, 20.f}, {15.f, 0.f, 15.f},
                 {-5.f, 100.f, 30.f}, {40.f, 0.f, 10.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        stepAt(c.speed);
        EXPECT_FLOAT_EQ(car->Lerpvalue, c.speed);
        EXPECT_NEAR(car->finalAngle, c.angle, 1e-3f);
        EXPECT_NEAR(wheels[0]->steerAngle(), c.angle, 1e-3f);
        EXPECT_NEAR(wheels[1]->steerAngle(), c.angle, 1e-3f);
        EXPECT_EQ(wheels[2]->steerAngle(), 0.f);
        for (WheelCollider* w : wheels) EXPECT_EQ(w->motorTorque(), c.torque);
    }
}

// Unclamped, a curve value of -0.5 would turn the 30 degrees into 40, and 1.5 would bring them
// down to 0.
TEST_F(WheelDrive, CurveValuesOutsideZeroToOneGiveTheEnds) {
    InputState::get().setAcceleration(glm::vec3(1.f, 0.f, -1.f));
    car->boostervalue = 1;
    car->steerCurve = AnimationCurve::constant(-0.5f);
    stepAt(3.f);
    EXPECT_EQ(car->turnAngle, 30.f);
    car->steerCurve = AnimationCurve::constant(1.5f);
    stepAt(3.f);
    EXPECT_EQ(car->turnAngle, 10.f);
}

TEST_F(WheelDrive, BoosterZeroLeavesTheWheelsStraightAndUndriven) {
    InputState::get().setAcceleration(glm::vec3(1.f, 0.f, -1.f));
    car->boostervalue = 0;
    stepAt(0.f);
    for (WheelCollider* w : wheels) {
        EXPECT_EQ(w->steerAngle(), 0.f);
        EXPECT_EQ(w->motorTorque(), 0.f);
    }
}

TEST_F(WheelDrive, TyresFollowTheWheelPoses) {
    stepAt(2.f);
    // The tyres are compared after a frame as well as a step; its zero length keeps the body from
    // moving on in between.
    frames(1, 0.0);
    for (int i = 0; i < 4; ++i) {
        glm::vec3 p;
        glm::quat r;
        wheels[i]->getWorldPose(p, r);
        EXPECT_NEAR(glm::distance(tyres[i]->transform().position(), p), 0.f, 1e-4f);
    }
}

TEST_F(WheelDrive, OnlyTheWorldBoundsFreezeAndOnlyOnce) {
    auto touch = [&](const std::string& tag) {
        GameObject* g = GameObject::create("Wall");
        g->setTag(tag);
        Collision col;
        col.collider = g->addComponent<BoxCollider>();
        col.gameObject = g;
        car->onCollisionEnter(col);
    };
    touch("WorldBoundsNorth");
    EXPECT_TRUE(car->isonce);
    EXPECT_FALSE(body->isKinematic());
    touch("WorldBounds");
    EXPECT_FALSE(car->isonce);
    EXPECT_TRUE(body->isKinematic());
    // Undoing the freeze by hand shows whether the second touch acts: isonce is already false, so
    // the body must stay movable.
    body->setIsKinematic(false);
    touch("WorldBounds");
    EXPECT_FALSE(body->isKinematic());
}

} // namespace
} // namespace rw::test
