// A proving ground for the wheel physics: one vehicle on four wheel colliders, driven by Car, on a
// ground plane inside walls tagged "WorldBounds".
#include "content/gameplay/GamePlay.h"

#include "content/tuning/TestDriveTuning.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/AnimationCurve.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "run/Car.h"

#include <string>

namespace content {
namespace {

using namespace tuning;

void buildGround() {
    rw::GameObject* ground = rw::GameObject::create("Ground");
    auto* floor = ground->addComponent<rw::BoxCollider>();
    floor->setCenter(glm::vec3(0.f, -0.5f, 0.f));
    floor->setSize(glm::vec3(2.f * kGroundHalfSize, 1.f, 2.f * kGroundHalfSize));

    rw::GameObject* walls = rw::GameObject::create("Walls");
    const float far = kGroundHalfSize + kWallThickness * 0.5f;
    const float span = 2.f * kGroundHalfSize + 2.f * kWallThickness;
    const struct {
        const char* name;
        glm::vec3 at;
        glm::vec3 size;
    } sides[] = {
        {"Wall_North", {0.f, kWallHeight * 0.5f, far}, {span, kWallHeight, kWallThickness}},
        {"Wall_South", {0.f, kWallHeight * 0.5f, -far}, {span, kWallHeight, kWallThickness}},
        {"Wall_East", {far, kWallHeight * 0.5f, 0.f}, {kWallThickness, kWallHeight, span}},
        {"Wall_West", {-far, kWallHeight * 0.5f, 0.f}, {kWallThickness, kWallHeight, span}},
    };
    for (const auto& s : sides) {
        rw::GameObject* wall = rw::GameObject::create(s.name, walls);
        wall->setTag("WorldBounds");
        wall->transform().setLocalPosition(s.at);
        wall->addComponent<rw::BoxCollider>()->setSize(s.size);
    }
}

void buildTestCar() {
    rw::GameObject* root = rw::GameObject::create("TestCar");
    root->transform().setPosition(glm::vec3(0.f, kTestCarSpawnHeight, 0.f));
    auto* body = root->addComponent<rw::Rigidbody>();
    body->setMass(kTestCarMass);
    auto* hull = root->addComponent<rw::BoxCollider>();
    hull->setCenter(glm::vec3(0.f, kTestCarHeight * 0.5f - 0.2f, 0.f));
    hull->setSize(glm::vec3(kTestCarWidth, kTestCarHeight, kTestCarLength));
    rw::GameObject::create("Body", root);

    rw::GameObject* centre = rw::GameObject::create("CenterOfMass", root);
    centre->transform().setLocalPosition(glm::vec3(0.f, kCentreOfMassY, 0.f));

    auto* car = root->addComponent<Car>();
    const struct {
        const char* suffix;
        float x, z;
    } corners[] = {{"FL", -kWheelTrack, kWheelBase}, {"FR", kWheelTrack, kWheelBase},
                   {"RL", -kWheelTrack, -kWheelBase}, {"RR", kWheelTrack, -kWheelBase}};
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec3 at(corners[i].x, kWheelDrop, corners[i].z);
        rw::GameObject* w = rw::GameObject::create(std::string("Wheel_") + corners[i].suffix, root);
        w->transform().setLocalPosition(at);
        auto* wheel = w->addComponent<rw::WheelCollider>();
        wheel->setRadius(kWheelRadius);
        wheel->setSuspensionDistance(kWheelSuspension);
        rw::GameObject* tyre = rw::GameObject::create(std::string("Tyre_") + corners[i].suffix, root);
        tyre->transform().setLocalPosition(at);
        car->wheelColliders[i] = wheel;
        car->tireMeshes[i] = tyre;
    }
    car->centerOfMass = centre;
    car->maxTorque = kMaxTorque;
    car->boostervalue = kBooster;
    car->speedLimit = kSpeedLimit;
    car->start = kSteerAtRest;
    car->End = kSteerAtSpeed;
    car->steerCurve = rw::AnimationCurve::linear(0.f, 0.f, kSteerCurveSpeed, 1.f);
}

} // namespace

void buildTestDrive(rw::Scene&) {
    rw::GameObject* sun = rw::GameObject::create("Sun");
    sun->transform().setRotation(rw::eulerToQuat(glm::vec3(50.f, -30.f, 0.f)));
    sun->addComponent<rw::Light>();
    buildGround();
    buildTestCar();
    rw::GameObject* cam = rw::GameObject::create("MainCamera");
    cam->setTag("MainCamera");
    cam->transform().setPosition(glm::vec3(0.f, 30.f, -kGroundHalfSize));
    cam->transform().lookAt(glm::vec3(0.f, 0.f, kGroundHalfSize * 0.3f));
    cam->addComponent<rw::Camera>();
    cam->addComponent<rw::AudioListener>();
}

} // namespace content
