// The curve animators and the rotator: what they read from the curve, when they wrap, and what a
// paused game does to them.
#include "EngineTest.h"

#include "platform/core/GameObject.h"
#include "platform/render/AnimationCurve.h"
#include "platform/render/Light.h"
#include "platform/time/Time.h"
#include "runui/scene/ObjectRotator.h"
#include "runui/scene/curveLightIntensityChange.h"
#include "runui/scene/curveRotation.h"
#include "runui/scene/curveScale.h"

#include <vector>

namespace rw::test {
namespace {

// Quarter-second frames and a speed of 1.5 put the progress at 0.375, 0.75, 1.125: the third frame
// is past 1, where a curve read before the wrap shows it.
constexpr double kFrame = 0.25;
constexpr float kSpeed = 1.5f;

// The identity from 0 to 2, so the value read is the progress itself.
AnimationCurve identity() { return AnimationCurve::linear(0.f, 0.f, 2.f, 2.f); }

class CurveAnimators : public EngineTest {};

TEST_F(CurveAnimators, RotationAndScaleReadTheCurveJustPastOneBeforeWrapping) {
    // Under a turned parent: the rotation is set in world space, about z only.
    GameObject* parent = GameObject::create("Parent");
    parent->transform().setRotation(eulerToQuat(glm::vec3(0.f, 40.f, 0.f)));
    GameObject* spinner = GameObject::create("Spinner", parent);
    auto* rot = spinner->addComponent<curveRotation>();
    rot->curve = AnimationCurve::linear(0.f, 0.f, 2.f, 180.f); // 90 degrees per unit of progress
    rot->speed = kSpeed;
    GameObject* pulser = GameObject::create("Pulser");
    auto* scale = pulser->addComponent<curveScale>();
    scale->curve = identity();
    scale->speed = kSpeed;

    const std::vector<float> progress = {0.375f, 0.75f, 1.125f, 0.375f, 0.75f};
    for (float p : progress) {
        SCOPED_TRACE(p);
        frames(1, kFrame);
        const glm::vec3 euler = spinner->transform().eulerAngles();
        EXPECT_NEAR(euler.x, 0.f, 1e-3f);
        EXPECT_NEAR(euler.y, 0.f, 1e-3f);
        EXPECT_NEAR(euler.z, 90.f * p, 1e-3f);
        EXPECT_EQ(pulser->transform().localScale(), glm::vec3(p, p, 1.f));
    }
    // After the wrap the progress starts over from 0, not from the overshoot.
    EXPECT_FLOAT_EQ(rot->increment, 0.75f);
    EXPECT_FLOAT_EQ(scale->increment, 0.75f);
}

TEST_F(CurveAnimators, LightIntensityNeverReadsTheCurveAboveOne) {
    GameObject* lamp = GameObject::create("Lamp");
    Light* light = lamp->addComponent<Light>();
    auto* pulse = lamp->addComponent<curveLightIntensityChange>();
    pulse->curve = identity();
    pulse->speed = kSpeed;
    // Read before the step: the first frame shows the curve at 0, and the step that would pass 1
    // wraps to 0 instead.
    const std::vector<float> intensity = {0.f, 0.375f, 0.75f, 0.f, 0.375f, 0.75f, 0.f};
    for (float expected : intensity) {
        frames(1, kFrame);
        EXPECT_FLOAT_EQ(light->intensity, expected);
    }
    EXPECT_EQ(pulse->thisLight.get(), light);
}

TEST_F(CurveAnimators, APausedGameHoldsTheCurvesButNotTheRotator) {
    auto* rot = GameObject::create("Spinner")->addComponent<curveRotation>();
    rot->curve = identity();
    rot->speed = kSpeed;
    auto* scale = GameObject::create("Pulser")->addComponent<curveScale>();
    scale->curve = identity();
    scale->speed = kSpeed;
    GameObject* lamp = GameObject::create("Lamp");
    Light* light = lamp->addComponent<Light>();
    auto* pulse = lamp->addComponent<curveLightIntensityChange>();
    pulse->curve = identity();
    pulse->speed = kSpeed;
    GameObject* prop = GameObject::create("Prop");
    auto* rotator = prop->addComponent<ObjectRotator>();
    rotator->_rotation = glm::vec3(0.f, 10.f, 0.f);
    rotator->objtransform = prop;
    frames(2, kFrame);

    Time::setTimeScale(0.f);
    const glm::quat spun = rot->gameObject().transform().rotation();
    const glm::vec3 scaled = scale->gameObject().transform().localScale();
    const float turned = prop->transform().eulerAngles().y;
    frames(3, kFrame);
    EXPECT_EQ(rot->gameObject().transform().rotation(), spun);
    EXPECT_EQ(scale->gameObject().transform().localScale(), scaled);
    EXPECT_FLOAT_EQ(light->intensity, 0.75f); // the progress reached before the pause, read again
    EXPECT_FLOAT_EQ(pulse->incrementStep, 0.75f);
    // The rotator turns a fixed angle a frame, paused or not.
    EXPECT_NEAR(prop->transform().eulerAngles().y, turned + 30.f, 1e-3f);
}

TEST_F(CurveAnimators, RotatorTurnsOnceWhenEnabledAndOnEveryFrame) {
    GameObject* prop = GameObject::create("Prop");
    prop->setActive(false);
    GameObject* wheel = GameObject::create("Wheel");
    wheel->transform().setRotation(eulerToQuat(glm::vec3(0.f, 90.f, 0.f)));
    auto* rotator = prop->addComponent<ObjectRotator>();
    rotator->_rotation = glm::vec3(15.f, 0.f, 0.f);
    rotator->objtransform = wheel;
    prop->setActive(true);
    // About its own x axis, which the wheel's yaw has turned onto the world's -z.
    const glm::quat yawed = eulerToQuat(glm::vec3(0.f, 90.f, 0.f));
    const auto turnedBy = [&] { return glm::degrees(glm::angle(wheel->transform().rotation() * glm::inverse(yawed))); };
    const glm::vec3 ownX = wheel->transform().right();
    EXPECT_NEAR(turnedBy(), 15.f, 1e-3f);
    frames(2, kFrame);
    EXPECT_NEAR(turnedBy(), 45.f, 1e-3f);
    EXPECT_NEAR(glm::length(wheel->transform().right() - ownX), 0.f, 1e-5f) << "it turned about another axis";
    // Without a target it turns nothing and does not fail.
    rotator->objtransform = nullptr;
    frames(1, kFrame);
}

} // namespace
} // namespace rw::test
