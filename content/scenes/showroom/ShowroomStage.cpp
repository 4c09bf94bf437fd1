// The showroom's stage: a dark hall with a glowing turning stand in the middle, lit by a key light
// from the camera's side and three coloured point lights, in front of a backdrop with light strips.
#include "content/scenes/showroom/ShowroomParts.h"

#include "content/tuning/ShowroomTuning.h"
#include "content/visuals/Dress.h"
#include "content/visuals/Models.h"
#include "frontend/carSelection.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shapes.h"
#include "runui/scene/ObjectRotator.h"

#include <string>

namespace content::showroom {

namespace {
using namespace tuning;

// Depth of the backdrop's centre. The light strips are placed relative to it, so moving it takes
// them along.
constexpr float kBackdropZ = 14.f;
constexpr float kBackdropWidth = 70.f;
constexpr float kBackdropHeight = 18.f;
// With a gap of 5.5, nine strips run from x = -22 to 22, well inside the backdrop's half width of
// 35. Raising the count or the gap can push the outer ones past its edge.
constexpr int kLightStrips = 9;
constexpr float kLightStripGap = 5.5f;
// Starts turned so the first car shows its front three-quarters to the camera.
constexpr float kTurntableStartYaw = 210.f;

using visuals::solid;

// Creates a named child at a position relative to its parent, and returns it so that callers can
// add a mesh or component in the same expression.
rw::GameObject* part(const std::string& name, rw::GameObject* parent, glm::vec3 at) {
    rw::GameObject* g = rw::GameObject::create(name, parent);
    g->transform().setLocalPosition(at);
    return g;
}

// Render settings are shared by the whole program rather than owned by the stage. The reset comes
// first so nothing from an earlier scene lingers; done later, it would wipe the values set below.
void setTheHall() {
    rw::RenderSettings::reset();
    rw::SkyMaterial sky;
    sky.name = "ShowroomHall";
    // One colour for all three bands gives a flat, dark surround without a visible horizon, and
    // the zero sun size removes the disc.
    sky.top = sky.horizon = sky.bottom = {0.03f, 0.03f, 0.05f};
    sky.sunSize = 0.f;
    rw::RenderSettings::setSkybox(sky);
    // Taken by reference, so the assignments below change the live settings. A copy would leave
    // the fog untouched.
    rw::FogSettings& fog = rw::RenderSettings::fog();
    fog.colour = {0.04f, 0.04f, 0.06f};
    fog.start = 22.f;
    fog.end = 60.f;
    rw::RenderSettings::ambientLight() = {0.36f, 0.35f, 0.40f};
}

void buildHall(rw::GameObject* stage) {
    // The disc is 0.1 thick and centred at -0.05, which puts the walking surface at exactly y = 0,
    // the level the stand is built up from.
    solid(part("Floor", stage, {0.f, -0.05f, 0.f}), rw::shapes::cylinder(kFloorRadius, 0.1f, 64).build(), {0.16f, 0.16f, 0.18f, 1.f});
    rw::GameObject* backdrop = part("Backdrop", stage, {0.f, kBackdropHeight * 0.5f - 0.1f, kBackdropZ});
    solid(backdrop, rw::shapes::box({kBackdropWidth, kBackdropHeight, 0.4f}).build(), {0.10f, 0.11f, 0.15f, 1.f});
    // The strips share this one mesh and differ only in position.
    const rw::MeshRef strip = rw::shapes::box({0.18f, kBackdropHeight * 0.8f, 0.1f}).build();
    for (int i = 0; i < kLightStrips; ++i) {
        // Centres the row on x = 0: i = 0 gives (0 - 4) * 5.5 = -22, i = 4 gives 0 and i = 8 gives
        // 22.
        const float x = (static_cast<float>(i) - (kLightStrips - 1) * 0.5f) * kLightStripGap;
        // The backdrop is 0.4 thick, so its front face is at z = 13.8. A strip 0.1 thick centred
        // at 13.75 rests against that face instead of sinking into it.
        rw::MeshRenderer* r = solid(part("LightStrip" + std::to_string(i), stage, {x, kBackdropHeight * 0.45f, kBackdropZ - 0.25f}),
                                    strip, {0.2f, 0.5f, 0.9f, 1.f}, {0.25f, 0.55f, 1.f});
        // Unlit, so a strip keeps its full brightness wherever the lamps happen to reach.
        r->material().lit = false;
    }
}

void buildLights(rw::GameObject* stage) {
    // The key light is aimed by rotation and keeps the default light type, whereas the lights in
    // the table below are explicitly made point lights and work by position.
    auto* key = part("KeyLight", stage, glm::vec3(0.f))->addComponent<rw::Light>();
    key->gameObject().transform().setRotation(rw::eulerToQuat({42.f, 18.f, 0.f}));
    key->intensity = 1.15f;
    key->colour = {1.f, 0.95f, 0.88f};
    const struct {
        const char* name;
        glm::vec3 at;
        glm::vec3 colour;
        float intensity;
    } points[] = {{"WarmLight", {-6.f, 3.5f, -1.5f}, {1.f, 0.55f, 0.25f}, 1.8f},
                  {"CoolLight", {6.f, 3.f, -1.f}, {0.35f, 0.6f, 1.f}, 1.8f},
                  {"TopLight", {0.f, 6.5f, -1.f}, {1.f, 1.f, 1.f}, 1.2f}};
    for (const auto& p : points) {
        auto* l = part(p.name, stage, p.at)->addComponent<rw::Light>();
        l->type = rw::LightType::Point;
        l->colour = p.colour;
        l->intensity = p.intensity;
        l->range = 14.f;
    }
}

rw::GameObject* buildTurntable(rw::GameObject* stage) {
    // The ring hangs on the stage, not on the turntable, so it stays still while the stand turns.
    // It is 0.25 wider in radius, which leaves a bright rim showing around the top.
    rw::MeshRenderer* ring = solid(part("TurntableRing", stage, {0.f, 0.02f, 0.f}),
                                   rw::shapes::cylinder(kTurntableRadius + 0.25f, 0.08f, 64).build(), {0.92f, 0.42f, 0.12f, 1.f});
    ring->material().lit = false;
    rw::GameObject* turntable = part("Turntable", stage, glm::vec3(0.f));
    turntable->transform().setLocalRotation(rw::eulerToQuat({0.f, kTurntableStartYaw, 0.f}));
    // Raised by half its height, so the underside sits at y = 0 and the upper face at
    // kTurntableHeight, where buildCars places the cars.
    solid(part("Top", turntable, {0.f, kTurntableHeight * 0.5f, 0.f}),
          rw::shapes::cylinder(kTurntableRadius, kTurntableHeight, 64).build(), {0.26f, 0.25f, 0.28f, 1.f});
    auto* spin = turntable->addComponent<ObjectRotator>();
    // Only the y component is set, so the stand spins upright and never tilts.
    spin->_rotation = {0.f, kTurntableSpin, 0.f};
    spin->objtransform = turntable;
    return turntable;
}

rw::Camera* buildCamera(rw::GameObject* stage) {
    rw::GameObject* cam = part("ShowroomCamera", stage, glm::vec3(0.f));
    cam->setTag("MainCamera");
    cam->transform().setPosition(kShowroomCameraAt);
    // Must follow setPosition, because the viewing direction is worked out from where the camera
    // stands.
    cam->transform().lookAt(kShowroomCameraLooksAt);
    auto* c = cam->addComponent<rw::Camera>();
    c->fieldOfView = kShowroomFieldOfView;
    c->farClipPlane = 150.f;
    return c;
}
} // namespace

// Everything is parented to one Stage object, so the set can be moved or removed as a unit. The
// caller gets only the camera and the turntable, the latter being what buildCars expects.
Stage buildStage() {
    setTheHall();
    rw::GameObject* stage = rw::GameObject::create("Stage");
    buildHall(stage);
    buildLights(stage);
    Stage out;
    out.turntable = buildTurntable(stage);
    out.camera = buildCamera(stage);
    return out;
}

// Cars are appended in row order, so an index into carMeshObjs is also a row of kShowroomLooks.
// Calling this twice for one picker would add a second set and make the list longer than the
// catalogue.
void buildCars(rw::GameObject& turntable, carSelection& picker) {
    for (std::size_t row = 0; row < kShowroomLooks.size(); ++row) {
        // A child of the turntable, so the car turns with it, and lifted to the upper face so that
        // it stands on the stand and not inside it.
        rw::GameObject* holder = part("Car" + std::to_string(row), &turntable, {0.f, kTurntableHeight, 0.f});
        visuals::buildVehicleModel(holder, kShowroomLooks[row]);
        picker.carMeshObjs.emplace_back(holder);
    }
}

} // namespace content::showroom
