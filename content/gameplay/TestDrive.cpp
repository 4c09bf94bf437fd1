// The test drive: the car the showroom shows, on four wheel colliders driven by Car, on a walled
// proving ground, with a camera that chases it and a way back to the showroom. The car wears the
// look (and takes the size and wheels) of the run vehicle the showroom's table names for it.
#include "content/gameplay/GamePlay.h"

#include "content/scenes/Scenes.h"
#include "content/scenes/menu/MenuKit.h"
#include "content/tuning/RoadTuning.h"
#include "content/tuning/ShowroomTuning.h"
#include "content/tuning/TestDriveTuning.h"
#include "content/tuning/VehicleTuning.h"
#include "content/visuals/Dress.h"
#include "content/visuals/Models.h"
#include "frontend/BackToScene.h"
#include "frontend/TestDriveCamera.h"
#include "frontend/carSelection.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/AnimationCurve.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shapes.h"
#include "platform/ui/UiBuild.h"
#include "run/Car.h"

#include <algorithm>
#include <string>

namespace content {
namespace {

using namespace tuning;

// The ground's look: asphalt with a painted grid, so the speed and the turns read from the camera.
rw::TextureRef provingGroundTexture() {
    static rw::TextureRef t = rw::Texture::generate(128, 128, [](glm::vec2 uv) {
        const float grain = rw::noise::tiled(uv * 16.f, 16, 3);
        const glm::vec2 d = glm::min(uv, glm::vec2(1.f) - uv);
        const bool line = std::min(d.x, d.y) < 0.012f;
        const glm::vec3 c = line ? glm::vec3(0.78f, 0.74f, 0.62f) : glm::vec3(0.24f, 0.24f, 0.26f) * (0.85f + 0.3f * grain);
        return glm::vec4(c, 1.f);
    });
    return t;
}

// Red and white blocks along a barrier: a box's long faces run their v along the box's length.
rw::TextureRef barrierTexture() {
    static rw::TextureRef t = rw::Texture::generate(4, 32, [](glm::vec2 uv) {
        const bool red = uv.y < 0.5f;
        return glm::vec4(red ? glm::vec3(0.85f, 0.12f, 0.1f) : glm::vec3(0.95f, 0.95f, 0.92f), 1.f);
    }, true, false);
    return t;
}

void setTheSky() {
    rw::RenderSettings::reset();
    rw::GroundSettings& ground = rw::RenderSettings::ground();
    ground.enabled = true;
    ground.height = 0.f;
    ground.tileSize = kGroundTile;
    ground.material = rw::Material::opaque(glm::vec4(1.f), provingGroundTexture());
}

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
        rw::Material paint = rw::Material::opaque(glm::vec4(1.f), barrierTexture());
        paint.textureScale = glm::vec2(1.f, span / kBarrierBlock);
        wall->addComponent<rw::MeshRenderer>(rw::shapes::box(s.size).build(), paint);
    }
}

// The run vehicle whose look the showroom's car wears; a car the table does not know drives as
// the first one.
int lookOfShownCar() {
    const int row = carSelection::carIndex.value;
    if (row >= 0 && row < static_cast<int>(kShowroomLooks.size())) return kShowroomLooks[static_cast<std::size_t>(row)];
    rw::Log::info("TestDrive: showroom car " + std::to_string(row) + " has no look; the first car is driven.");
    return kShowroomLooks[0];
}

// The wheel colliders hang where the model's tyres sit with the car at rest: at full compression
// they are higher by the suspension's travel less its sag under a quarter of the car's weight.
float wheelRiseAtRest() { return kWheelSuspension - kTestCarMass * kGravity / (4.f * kWheelSpring); }

rw::WheelCollider* addWheel(rw::GameObject& root, const std::string& corner, glm::vec3 atRest, float radius) {
    rw::GameObject* w = rw::GameObject::create("WheelCollider_" + corner, &root);
    w->transform().setLocalPosition(atRest + glm::vec3(0.f, wheelRiseAtRest(), 0.f));
    auto* wheel = w->addComponent<rw::WheelCollider>();
    wheel->setRadius(radius);
    wheel->setSuspensionDistance(kWheelSuspension);
    wheel->setSpring(kWheelSpring);
    wheel->setDamper(kWheelDamper);
    return wheel;
}

// The model's tyre moves under a "Tyre_" object that Car keeps on the simulated wheel's pose.
rw::GameObject* addTyre(rw::GameObject& root, rw::GameObject& model, const std::string& corner, glm::vec3 atRest) {
    rw::GameObject* tyre = rw::GameObject::create("Tyre_" + corner, &root);
    tyre->transform().setLocalPosition(atRest);
    if (rw::Transform* mesh = model.transform().find("Wheel_" + corner)) {
        mesh->gameObject().setParentObject(tyre, false);
        mesh->setLocalPosition(glm::vec3(0.f));
        mesh->setLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    }
    return tyre;
}

void setDriving(Car& car) {
    car.maxTorque = kMaxTorque;
    car.boostervalue = kBooster;
    car.speedLimit = kSpeedLimit;
    car.start = kSteerAtRest;
    car.End = kSteerAtSpeed;
    car.steerCurve = rw::AnimationCurve::linear(0.f, 0.f, kSteerCurveSpeed, 1.f);
}

// The car's origin is on the ground under it when it rests on its wheels, as the look-only model's is.
rw::GameObject* buildTestCar(int look) {
    const VehicleSpec& v = kVehicles[static_cast<std::size_t>(look)];
    rw::GameObject* root = rw::GameObject::create("TestCar");
    root->transform().setPosition(glm::vec3(0.f, kTestCarSpawnHeight, 0.f));
    root->addComponent<rw::Rigidbody>()->setMass(kTestCarMass);
    rw::GameObject* model = visuals::buildVehicleModel(root, look);
    // The model stands on its origin; the run's layout has the root riding above the road.
    const visuals::VehicleLayout layout = visuals::vehicleLayout(v);
    const glm::vec3 lift(0.f, kRideHeight - kRoadTop, 0.f);
    auto* hull = root->addComponent<rw::BoxCollider>();
    hull->setCenter(layout.body + lift);
    hull->setSize(glm::vec3(v.width, v.height, v.length));

    rw::GameObject* centre = rw::GameObject::create("CenterOfMass", root);
    centre->transform().setLocalPosition(glm::vec3(0.f, kCentreOfMassY, 0.f));
    auto* car = root->addComponent<Car>();
    car->centerOfMass = centre;
    setDriving(*car);
    const char* corners[] = {"FL", "FR", "RL", "RR"};
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec3 atRest = layout.wheels[i] + lift;
        car->wheelColliders[i] = addWheel(*root, corners[i], atRest, v.wheelRadius);
        car->tireMeshes[i] = addTyre(*root, *model, corners[i], atRest);
    }
    return root;
}

void buildLight() {
    rw::GameObject* sun = rw::GameObject::create("Sun");
    sun->transform().setRotation(rw::eulerToQuat(glm::vec3(50.f, -30.f, 0.f)));
    sun->addComponent<rw::Light>();
}

void buildChaseCamera(rw::GameObject& car, const VehicleSpec& v) {
    rw::GameObject* cam = rw::GameObject::create("MainCamera");
    cam->setTag("MainCamera");
    auto* c = cam->addComponent<rw::Camera>();
    c->fieldOfView = kChaseFieldOfView;
    c->farClipPlane = 400.f;
    visuals::dressCamera(*cam);
    auto* chase = cam->addComponent<TestDriveCamera>();
    chase->target = &car;
    chase->distance = kChaseBehindTail + v.length * 0.5f;
    chase->height = kChaseAboveRoof + v.height;
    chase->lookHeight = kChaseLookAtHeight * v.height;
    chase->followRate = kChaseFollowRate;
}

void buildWayBack() {
    using namespace content::menu;
    using rw::RectLayout;
    auto* back = rw::GameObject::create("WayBack")->addComponent<BackToScene>();
    back->sceneName = "Showroom";
    rw::GameObject* canvas = rw::ui::makeCanvas("TestDriveCanvas");
    button(canvas, "SHOWROOM", "<  SHOWROOM", RectLayout::pinned({0.f, 1.f}, {260.f, 80.f}, {14.f, -12.f}), back, "GoBack",
           ButtonStyle::Secondary, 30.f);
    rw::GameObject* hint = card(canvas, "SteerHint", RectLayout::pinned({0.5f, 0.f}, {560.f, 64.f}, {0.f, 18.f}), colours::kQuiet);
    label(hint, "Label", "Tilt, or arrow keys / A and D, to steer", RectLayout::fill(), 28.f);
}

} // namespace

void buildTestDrive(rw::Scene&) {
    setTheSky();
    buildLight();
    buildGround();
    const int look = lookOfShownCar();
    rw::GameObject* car = buildTestCar(look);
    buildChaseCamera(*car, kVehicles[static_cast<std::size_t>(look)]);
    buildSoundManager(SoundBackground::Engine);
    buildWayBack();
}

} // namespace content
