// The run's weather. Particles are emitted in world space from boxes that ride ahead of the camera
// rig, so the vehicle drives into the sand, rain and snow rather than carrying it along. Rain also
// gets streaks, which round particles cannot draw: thin bars scattered through two stacked boxes
// that ride with the rig and fall through each other. Each weather thickens the distance fog,
// greys the sky toward it and tints the screen a little: the fog hides how few particles it takes,
// and the sky and tint keep a storm from looking like a clear day.
#include "content/gameplay/Weather.h"

#include "frontend/GameSettings.h"
#include "frontend/WeatherKinds.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassField.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shapes.h"
#include "platform/scenes/Scene.h"
#include "platform/settings/Settings.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuild.h"
#include "state/Keys.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdint>
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace content {

namespace {

// Under the HUD (10), over the 3D world.
constexpr int kHazeSortingOrder = 1;

// Denser distance fog while it is on; the fog the scene had comes back when it goes off, so the
// effects switch restores the location's own.
class WeatherFog : public rw::Behaviour {
public:
    RW_COMPONENT(WeatherFog)

    glm::vec3 colour{0.7f};
    float share = 0.8f; // of the fog colour taken from the weather; the rest keeps the location's light
    float start = 5.f;
    float end = 80.f;
    float skyShare = 0.5f; // how far the sky greys toward the fog, and the sun fades behind it

    void onEnable() override {
        savedFog_ = rw::RenderSettings::fog();
        savedSky_ = rw::RenderSettings::skybox();
        rw::FogSettings& fog = rw::RenderSettings::fog();
        fog.enabled = true;
        fog.colour = glm::mix(savedFog_.colour, colour, share);
        fog.start = std::min(savedFog_.start, start);
        fog.end = std::min(savedFog_.end, end);
        rw::SkyMaterial& sky = rw::RenderSettings::skybox();
        for (glm::vec3* c : {&sky.top, &sky.horizon, &sky.bottom}) *c = glm::mix(*c, fog.colour, skyShare);
        sky.sunSize *= 1.f - skyShare;
    }
    void onDisable() override {
        rw::RenderSettings::fog() = savedFog_;
        rw::RenderSettings::setSkybox(savedSky_);
    }

private:
    rw::FogSettings savedFog_;
    rw::SkyMaterial savedSky_;
};

// Two layers of rain streaks falling through each other: each drops its height, then jumps back
// above the other, so the column never shows a gap. Scaled time: the rain stands still while paused.
class RainCurtain : public rw::Behaviour {
public:
    RW_COMPONENT(RainCurtain)

    float fallSpeed = 24.f;
    float height = 12.f; // of one layer

    void update() override {
        const float drop = fallSpeed * rw::Time::deltaTime();
        for (const auto& layer : gameObject().children()) {
            glm::vec3 p = layer->transform().localPosition();
            p.y -= drop;
            if (p.y < -height) p.y += 2.f * height;
            layer->transform().setLocalPosition(p);
        }
    }
};

struct FogLook {
    glm::vec3 colour;
    float share, start, end, skyShare;
    glm::vec4 haze; // the screen's tint
};

// Rain streaks in a box around a point in the rig's frame (+z ahead).
struct Streaks {
    glm::vec3 at;
    glm::vec3 halfSize; // y is half a layer's height
    int count;
    glm::vec3 size;     // of one streak
    float slantDegrees; // toward the camera, as rain looks from a car driving into it
    glm::vec4 colour;
    float fallSpeed;
};

// Particles flying from a box around a point in the rig's frame.
struct Fall {
    const char* name;
    glm::vec3 at;     // box centre, rig frame (+z ahead of the camera)
    float box;        // half size of the box
    glm::vec3 direction;
    float speed, spreadDegrees, lifetime, rate;
    float startSize, endSize;
    glm::vec4 startColour, endColour;
};

constexpr Fall kBlowingSand{"BlowingSand", {-6.f, -1.5f, 15.f}, 12.f, {1.f, 0.06f, -0.3f}, 15.f, 12.f, 1.3f, 1100.f,
                            0.24f, 0.3f, {0.72f, 0.55f, 0.33f, 0.9f}, {0.72f, 0.55f, 0.33f, 0.f}};
constexpr Fall kDustClouds{"DustClouds", {-8.f, 0.5f, 22.f}, 9.f, {1.f, 0.05f, 0.f}, 7.f, 20.f, 2.6f, 50.f,
                           2.5f, 4.f, {0.80f, 0.62f, 0.40f, 0.3f}, {0.80f, 0.62f, 0.40f, 0.f}};
constexpr Fall kRainDrops{"RainDrops", {0.f, 5.f, 14.f}, 12.f, {0.08f, -1.f, -0.15f}, 26.f, 2.f, 0.7f, 900.f,
                          0.08f, 0.08f, {0.80f, 0.86f, 0.96f, 0.7f}, {0.80f, 0.86f, 0.96f, 0.4f}};
constexpr Fall kSnowFlakes{"SnowFlakes", {0.f, 4.f, 18.f}, 13.f, {0.25f, -1.f, -0.1f}, 2.6f, 30.f, 3.8f, 600.f,
                           0.24f, 0.18f, {1.f, 1.f, 1.f, 0.95f}, {1.f, 1.f, 1.f, 0.6f}};

// From 4 units ahead on: a streak right in front of the lens would cross the whole screen.
constexpr Streaks kRainStreaks{{0.f, 1.5f, 19.f}, {13.f, 6.f, 15.f}, 520, {0.025f, 0.9f, 0.025f}, 10.f,
                               {0.80f, 0.86f, 0.96f, 0.42f}, 24.f};

constexpr FogLook kSandFog{{0.80f, 0.63f, 0.40f}, 0.85f, 4.f, 110.f, 0.7f, {0.85f, 0.64f, 0.38f, 0.22f}};
constexpr FogLook kRainGloom{{0.42f, 0.47f, 0.53f}, 0.7f, 12.f, 170.f, 0.65f, {0.14f, 0.18f, 0.24f, 0.28f}};
constexpr FogLook kSnowFog{{0.86f, 0.89f, 0.93f}, 0.7f, 15.f, 180.f, 0.6f, {0.92f, 0.94f, 0.97f, 0.14f}};
constexpr FogLook kThickFog{{0.74f, 0.76f, 0.78f}, 0.85f, 2.f, 55.f, 0.85f, {0.78f, 0.80f, 0.82f, 0.32f}};

void addFall(rw::GameObject& parent, const Fall& f) {
    rw::GameObject* g = rw::GameObject::create(f.name, &parent);
    g->transform().setLocalPosition(f.at);
    auto* e = g->addComponent<rw::ParticleEmitter>();
    e->looping = true;
    e->rate = f.rate;
    e->maxParticles = static_cast<int>(f.rate * f.lifetime * 1.3f) + 1;
    e->direction = f.direction;
    e->spreadDegrees = f.spreadDegrees;
    e->speed = f.speed;
    e->speedJitter = 0.2f;
    e->lifetime = f.lifetime;
    e->lifetimeJitter = 0.25f;
    e->emitRadius = f.box;
    e->startSize = f.startSize;
    e->endSize = f.endSize;
    e->startColour = f.startColour;
    e->endColour = f.endColour;
    e->blend = rw::BlendMode::Transparent;
    e->worldSpace = true;
    // The air is already full when the run opens, rather than filling up over a second.
    e->burst = e->maxParticles / 2;
}

void addFog(rw::GameObject& parent, const FogLook& look) {
    auto* fog = parent.addComponent<WeatherFog>();
    fog->colour = look.colour;
    fog->share = look.share;
    fog->start = look.start;
    fog->end = look.end;
    fog->skyShare = look.skyShare;
    rw::GameObject* canvas = rw::ui::makeCanvas("Haze", kHazeSortingOrder, &parent);
    rw::ui::makeImage(canvas, "Tint", rw::RectLayout::fill(), look.haze)->raycastTarget = false;
}

// The same scatter every run: the streaks' places come from their own numbers, not the game's.
rw::MeshRef streakLayer(const Streaks& s) {
    std::uint32_t state = 0x2545f491u;
    auto unit = [&state] { // xorshift32, -1 .. 1
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state & 0xffffffu) / static_cast<float>(0x7fffff) - 1.f;
    };
    const rw::MeshData bar = rw::shapes::box(s.size);
    const glm::mat4 slant = glm::rotate(glm::mat4(1.f), glm::radians(-s.slantDegrees), glm::vec3(1.f, 0.f, 0.f));
    rw::MeshComposer layer;
    for (int i = 0; i < s.count; ++i) {
        const glm::vec3 at(unit() * s.halfSize.x, unit() * s.halfSize.y, unit() * s.halfSize.z);
        layer.add(bar, glm::translate(glm::mat4(1.f), at) * slant, s.colour);
    }
    return layer.build();
}

rw::GameObject* rainStreaks(rw::GameObject& parent, const Streaks& s) {
    rw::GameObject* curtain = rw::GameObject::create("RainStreaks", &parent);
    curtain->transform().setLocalPosition(s.at);
    auto* fall = curtain->addComponent<RainCurtain>();
    fall->fallSpeed = s.fallSpeed;
    fall->height = 2.f * s.halfSize.y;
    const rw::MeshRef mesh = streakLayer(s);
    rw::Material look = rw::Material::transparentColour(glm::vec4(1.f));
    look.lit = false;
    for (int i = 0; i < 2; ++i) {
        rw::GameObject* layer = rw::GameObject::create("Layer" + std::to_string(i), curtain);
        layer->transform().setLocalPosition(glm::vec3(0.f, static_cast<float>(i) * fall->height, 0.f));
        layer->addComponent<rw::MeshRenderer>(mesh, look);
    }
    return curtain;
}

// Particles ride with the rig; the fog and the tint are a root of their own, made after the scene
// dressing so they wake after the location's environment has set its fog, not before.
rw::GameObject* particles(rw::GameObject& rig, const char* name, std::initializer_list<Fall> falls) {
    rw::GameObject* g = rw::GameObject::create(name, &rig);
    for (const Fall& f : falls) addFall(*g, f);
    return g;
}

rw::GameObject* thickAir(const char* name, const FogLook& look) {
    rw::GameObject* g = rw::GameObject::create(name);
    addFog(*g, look);
    return g;
}

// The settings panel's lists, filled with the one weather shown; the others stay empty, so the
// effects switch brings back only that one.
void buildKind(int kind, rw::GameObject& rig, GameSettings& lists) {
    auto add = [](std::vector<rw::Ref<rw::GameObject>>& list, rw::GameObject* g) { list.emplace_back(g); };
    switch (kind) {
    case WeatherKinds::indexOf("sandstorm"):
        add(lists.sandsStorm, particles(rig, "Sandstorm", {kBlowingSand, kDustClouds}));
        add(lists.sandsStorm, thickAir("SandHaze", kSandFog));
        break;
    case WeatherKinds::indexOf("rain"):
        add(lists.rain, particles(rig, "Rain", {kRainDrops}));
        rainStreaks(*lists.rain.back(), kRainStreaks);
        add(lists.rain2, thickAir("RainGloom", kRainGloom));
        break;
    case WeatherKinds::indexOf("snow"):
        add(lists.snow, particles(rig, "Snow", {kSnowFlakes}));
        add(lists.snow, thickAir("SnowHaze", kSnowFog));
        break;
    case WeatherKinds::indexOf("fog"):
        add(lists.fog, thickAir("Fog", kThickFog));
        break;
    default: break; // clear
    }
}

GameSettings* settingsPanelOf(rw::Scene& scene) {
    for (const auto& root : scene.roots()) {
        if (auto* s = root->getComponentInChildren<GameSettings>(true)) return s;
    }
    return nullptr;
}

int storedWeather() {
    const int stored = rw::Settings::getInt(Keys::WeatherIndex, 0);
    if (stored >= 0 && stored < static_cast<int>(WeatherKinds::count)) return stored;
    static rw::ClassField<bool> reported{false}; // once per launch, not once per run
    if (!reported) {
        reported = true;
        rw::Log::info("WeatherIndex holds " + std::to_string(stored) + ", which is no weather; the run shows clear weather.");
    }
    return 0;
}

} // namespace

void placeWeather(rw::Scene& scene, rw::GameObject& cameraRig) {
    const int kind = storedWeather();
    GameSettings* lists = settingsPanelOf(scene);
    if (!lists) {
        static rw::ClassField<bool> reported{false};
        if (kind != 0 && !reported) rw::Log::info("The run has no settings panel to switch its weather; it stays clear.");
        reported = true;
        return;
    }
    buildKind(kind, cameraRig, *lists);
}

} // namespace content
