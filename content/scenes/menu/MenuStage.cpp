// The stage behind the vehicle and gun screens: the run's own models on a turntable under a dusk
// sky, lit from the front with warm and cool rim lights. It is switched on only while a shop screen
// shows it, so the other screens pay nothing for it.
#include "content/scenes/menu/MenuScreens.h"

#include "content/visuals/Dress.h"
#include "content/visuals/Models.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shapes.h"
#include "platform/render/SoftwareRaster.h"

#include <algorithm>

#include <string>

namespace content::menu {

namespace {
constexpr float kTurntableRadius = 3.2f;
constexpr float kTurntableHeight = 0.16f;
constexpr float kFloorRadius = 40.f;
// The turntable starts turned so the first vehicle shows its front three-quarters to the camera.
constexpr float kTurntableStartYaw = 215.f;
// The big rigs are shrunk to the stage's frame, so the screen's texts above and below stay clear.
constexpr float kFitLength = 4.8f;
constexpr float kFitHeight = 2.1f;
constexpr float kGunHeight = 1.25f;
constexpr float kGunScale = 2.2f;
const glm::vec3 kCameraAt(0.f, 3.2f, -11.5f);
const glm::vec3 kCameraLooksAt(0.f, 1.0f, 0.f);
constexpr float kCameraFieldOfView = 36.f;

rw::SkyMaterial duskSky() {
    rw::SkyMaterial sky;
    sky.name = "MenuDusk";
    sky.top = {0.07f, 0.06f, 0.12f};
    sky.horizon = {0.55f, 0.24f, 0.12f};
    sky.bottom = {0.08f, 0.06f, 0.06f};
    sky.sunSize = 0.f;
    sky.stars = 0.35f;
    return sky;
}

using visuals::solid;

// The slab is 0.1 thick and centred at -0.05, which puts its upper face at y = 0, the level the
// turntable stands on.
void buildFloor(rw::GameObject* stage) {
    rw::GameObject* floor = rw::GameObject::create("Floor", stage);
    floor->transform().setLocalPosition({0.f, -0.05f, 0.f});
    solid(floor, rw::shapes::cylinder(kFloorRadius, 0.1f, 48).build(), {0.11f, 0.10f, 0.10f, 1.f});
    // The ring is centred on the floor's surface, so half of its 0.06 thickness is sunk and 0.03
    // shows. Its radius of 3.38 leaves a band of 0.18 around the turntable.
    rw::GameObject* ring = rw::GameObject::create("Ring", stage);
    ring->transform().setLocalPosition({0.f, 0.f, 0.f});
    solid(ring, rw::shapes::cylinder(kTurntableRadius + 0.18f, 0.06f, 48).build(), {0.55f, 0.25f, 0.1f, 1.f},
          {0.35f, 0.14f, 0.04f});
}

void buildLights(rw::GameObject* stage) {
    rw::GameObject* key = rw::GameObject::create("KeyLight", stage);
    key->transform().setRotation(rw::eulerToQuat({38.f, 25.f, 0.f}));
    auto* sun = key->addComponent<rw::Light>();
    sun->intensity = 1.1f;
    sun->colour = {1.f, 0.93f, 0.85f};
    // The camera looks from negative z, so these positions with positive z light the models from
    // behind and pick out their edges, warm on one side and cool on the other.
    const struct {
        const char* name;
        glm::vec3 at;
        glm::vec3 colour;
    } rims[] = {{"WarmRim", {-4.5f, 3.f, 3.5f}, {1.f, 0.55f, 0.25f}}, {"CoolRim", {4.5f, 2.5f, 2.5f}, {0.35f, 0.55f, 1.f}}};
    for (const auto& r : rims) {
        rw::GameObject* g = rw::GameObject::create(r.name, stage);
        g->transform().setLocalPosition(r.at);
        auto* l = g->addComponent<rw::Light>();
        l->type = rw::LightType::Point;
        l->colour = r.colour;
        l->intensity = 1.6f;
        l->range = 12.f;
    }
}

void buildCamera(rw::GameObject* stage) {
    rw::GameObject* cam = rw::GameObject::create("StageCamera", stage);
    cam->setTag("MainCamera");
    // The position is set before lookAt, because the direction to the target depends on where the
    // camera stands.
    cam->transform().setPosition(kCameraAt);
    cam->transform().lookAt(kCameraLooksAt);
    auto* c = cam->addComponent<rw::Camera>();
    c->fieldOfView = kCameraFieldOfView;
    c->farClipPlane = 120.f;
}

// Shrinks a model evenly until it fits both limits. The 1 in the minimum keeps small models at
// their own size. A model 9.6 long and 3 high gives 0.5 for length and 0.7 for height, so it is
// scaled by 0.5. The model must already be built under the holder, since its drawables are what is
// measured.
void fitToStage(rw::GameObject& holder) {
    // Extents are half sizes, hence the doubling.
    const glm::vec3 size = rw::boundsOf(rw::gatherDrawables(holder)).extents() * 2.f;
    const float length = std::max(size.x, size.z);
    // A holder with nothing to measure keeps its scale, and the divisions below never see a zero.
    if (length <= 0.f || size.y <= 0.f) return;
    const float scale = std::min({1.f, kFitLength / length, kFitHeight / size.y});
    holder.transform().setLocalScale(glm::vec3(scale));
}

// Puts every model at the centre of the turntable, with the first of each kind switched on and the
// rest off. The lists are filled in index order, so vehicleModels[i] holds the model built for
// index i, and gunModels likewise. Guns get a fixed scale and height, where vehicles are measured
// and fitted.
void buildModels(MenuParts& parts) {
    parts.vehicleShowcase = rw::GameObject::create("VehicleShowcase", parts.showcase);
    for (int i = 0; i < visuals::kVehicleModelCount; ++i) {
        rw::GameObject* holder = rw::GameObject::create("Vehicle" + std::to_string(i), parts.vehicleShowcase);
        holder->transform().setLocalPosition({0.f, kTurntableHeight, 0.f});
        visuals::buildVehicleModel(holder, i);
        fitToStage(*holder);
        holder->setActive(i == 0);
        parts.vehicleModels.emplace_back(holder);
    }
    parts.gunShowcase = rw::GameObject::create("GunShowcase", parts.showcase);
    for (int i = 0; i < visuals::kGunModelCount; ++i) {
        rw::GameObject* holder = rw::GameObject::create("Gun" + std::to_string(i), parts.gunShowcase);
        holder->transform().setLocalPosition({0.f, kGunHeight, 0.f});
        holder->transform().setLocalScale(glm::vec3(kGunScale));
        visuals::buildGunModel(holder, i);
        holder->setActive(i == 0);
        parts.gunModels.emplace_back(holder);
    }
    // With the gun root off, the stage starts on the vehicles. The first gun is already active
    // beneath it, so switching the root on shows a gun at once.
    parts.gunShowcase->setActive(false);
}
} // namespace

// Sets the scene's sky, fog and ambient light, then builds the stage. The reset comes first
// because it would undo the settings that follow it, and parts.showcase must exist before
// buildModels hangs the model roots on it.
void buildStage(MenuParts& parts) {
    rw::RenderSettings::reset();
    rw::RenderSettings::setSkybox(duskSky());
    rw::FogSettings& fog = rw::RenderSettings::fog();
    fog.colour = {0.30f, 0.14f, 0.09f};
    // The far edge of the floor is about 51 units from the camera, beyond the end of the fog at
    // 44, so the rim fades out instead of showing as a hard line.
    fog.start = 16.f;
    fog.end = 44.f;
    rw::RenderSettings::ambientLight() = {0.32f, 0.30f, 0.34f};

    parts.stage = rw::GameObject::create("Stage");
    buildFloor(parts.stage);
    buildLights(parts.stage);
    buildCamera(parts.stage);

    parts.showcase = rw::GameObject::create("Showcase", parts.stage);
    // The disc and both model roots are children of the showcase, so one rotation turns them
    // together. Floor, lights and camera hang on the stage and stay still.
    parts.showcase->transform().setLocalRotation(rw::eulerToQuat({0.f, kTurntableStartYaw, 0.f}));
    rw::GameObject* top = rw::GameObject::create("Turntable", parts.showcase);
    // Half the height lifts the disc so that it spans y = 0 to 0.16, and its top is where the
    // vehicle holders are placed.
    top->transform().setLocalPosition({0.f, kTurntableHeight * 0.5f, 0.f});
    solid(top, rw::shapes::cylinder(kTurntableRadius, kTurntableHeight, 48).build(), {0.22f, 0.21f, 0.23f, 1.f});
    buildModels(parts);
    // Switched off last, with its camera and lights beneath it. The panel links added in
    // buildMenuFrame tie it to the vehicle and gun screens.
    parts.stage->setActive(false);
}

} // namespace content::menu
