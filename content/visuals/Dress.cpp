/*
 * Gives game objects that already exist their looks: meshes put together from simple shapes,
 * materials, soft ground shadows and particle emitters. A dressing call looks up the children it
 * expects by name, composes the mesh or takes it from a function-local static cache, then hangs
 * renderers on those children or on new ones. Cached meshes are shared between objects, so
 * anything that differs per object belongs in the transform, the material or the cache key. The
 * caches have no lock, so dressing belongs on one thread. Apart from the camera's, the calls don't
 * look for an earlier dressing, so an object is dressed once.
 */
#include "content/visuals/Dress.h"

#include "content/visuals/ParticlePresets.h"
#include "content/visuals/Textures.h"
#include "platform/core/GameObject.h"
#include "platform/render/AntiAliasing.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Shapes.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace content::visuals {

namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;
using rw::MeshComposer;
namespace shapes = rw::shapes;

const vec4 kGlass(0.12f, 0.16f, 0.2f, 1.f);
const vec4 kTyre(0.07f, 0.07f, 0.08f, 1.f);
const vec4 kChrome(0.72f, 0.73f, 0.75f, 1.f);
const vec4 kBlack(0.05f, 0.05f, 0.06f, 1.f);
const vec4 kHeadlight(1.f, 0.97f, 0.85f, 1.f);
const vec4 kTaillight(0.85f, 0.05f, 0.05f, 1.f);

// Leaves the renderer with exactly one material. Composed meshes bring their colours with them,
// which is why the plain opaque default is enough for cars, wheels and zombies.
rw::MeshRenderer* addMesh(rw::GameObject& g, const rw::MeshRef& mesh, rw::Material material = rw::Material::opaque()) {
    auto* r = g.addComponent<rw::MeshRenderer>();
    r->mesh = mesh;
    r->materials = {std::move(material)};
    return r;
}

// Looks at direct children only and returns the first match, or null. The callers take null as
// "this object lacks that part" and skip it, so a renamed child loses its look without any error.
// The child stays owned by root.
rw::GameObject* childNamed(rw::GameObject& root, const std::string& name) {
    for (const auto& c : root.children()) {
        if (c->name() == name) return c.get();
    }
    return nullptr;
}

// A car body centred on the origin, size = width, height, length, front toward +z.
// With lamps given, the head and tail lights go there instead, to be drawn glowing.
rw::MeshData carMeshData(BodyStyle style, vec3 size, vec4 paint, float dent, rw::MeshData* lamps = nullptr) {
    const float w = size.x, h = size.y, l = size.z;
    // The shell and the four lamps are collected apart until the end, so the lamps can either be
    // handed out as a mesh of their own or be merged back into the shell.
    MeshComposer c, lights;
    // These are the sedan's and the taxi's proportions; every other style replaces all five
    // values. They are fractions of the size, and lowerH plus cabinH stays between 0.85 h
    // (tractor) and 0.95 h, which leaves room for the roof slab within the height.
    float lowerH = h * 0.5f, cabinH = h * 0.42f, cabinL = l * 0.5f, cabinZ = -l * 0.05f;
    vec2 taper(0.82f, 0.75f);
    switch (style) {
    case BodyStyle::Sports: lowerH = h * 0.55f; cabinH = h * 0.38f; cabinL = l * 0.38f; cabinZ = -l * 0.08f; taper = {0.8f, 0.6f}; break;
    case BodyStyle::Suv: lowerH = h * 0.5f; cabinH = h * 0.45f; cabinL = l * 0.62f; cabinZ = -l * 0.1f; taper = {0.9f, 0.88f}; break;
    case BodyStyle::Mini: lowerH = h * 0.48f; cabinH = h * 0.45f; cabinL = l * 0.56f; cabinZ = -l * 0.06f; taper = {0.88f, 0.85f}; break;
    case BodyStyle::Van: lowerH = h * 0.45f; cabinH = h * 0.5f; cabinL = l * 0.8f; cabinZ = -l * 0.06f; taper = {0.95f, 0.95f}; break;
    case BodyStyle::Bus: lowerH = h * 0.35f; cabinH = h * 0.6f; cabinL = l * 0.96f; cabinZ = 0.f; taper = {0.98f, 0.99f}; break;
    // The cab sits forward to make room for the load bed added below: it spans -0.07 l to 0.23 l,
    // and the bed -0.48 l to -0.08 l. Changing cabinL or cabinZ means moving the bed too.
    case BodyStyle::Pickup: lowerH = h * 0.5f; cabinH = h * 0.45f; cabinL = l * 0.3f; cabinZ = l * 0.08f; taper = {0.9f, 0.85f}; break;
    // Cab and trailer share the length: the cab spans 0.19 l to 0.47 l and the trailer -0.49 l to
    // 0.13 l. The chrome stack stands in the gap at 0.18 l; at a length of 6.5 that is z 1.17,
    // between 0.845 and 1.235.
    case BodyStyle::Rig: lowerH = h * 0.3f; cabinH = h * 0.62f; cabinL = l * 0.28f; cabinZ = l * 0.33f; taper = {0.95f, 0.92f}; break;
    case BodyStyle::Tractor: lowerH = h * 0.35f; cabinH = h * 0.5f; cabinL = l * 0.35f; cabinZ = -l * 0.15f; taper = {0.95f, 0.95f}; break;
    default: break;
    }
    const float y0 = -h * 0.5f;
    // Lower body with a slightly narrower top edge, cabin with glass inset on every side.
    c.add(shapes::taperedBox({w, lowerH, l}, {0.96f, 0.97f}), {0.f, y0 + lowerH * 0.5f, 0.f}, paint);
    const float cabinY = y0 + lowerH + cabinH * 0.5f;
    c.add(shapes::taperedBox({w * 0.92f, cabinH, cabinL}, taper), {0.f, cabinY, cabinZ}, paint);
    // At its foot the glass is a touch wider than the cabin, 0.94 w against 0.92 w, and slightly
    // longer, so it shows through the paint instead of lying in the same plane. At 0.72 of the
    // cabin's height it leaves painted bands above and below.
    c.add(shapes::taperedBox({w * 0.94f, cabinH * 0.72f, cabinL * 1.01f}, taper), {0.f, cabinY - cabinH * 0.04f, cabinZ}, kGlass);
    // The roof slab follows the cabin's tapered top and spans 0.42 to 0.52 of cabinH above the
    // cabin's middle, so it closes the top and stands 0.02 of cabinH above it.
    c.add(shapes::box({w * 0.9f * taper.x, cabinH * 0.1f, cabinL * taper.y * 0.98f}), {0.f, cabinY + cabinH * 0.47f, cabinZ}, paint);
    if (style == BodyStyle::Rig) {
        // The trailer behind the cab.
        c.add(shapes::box({w * 1.02f, h * 0.62f, l * 0.62f}), {0.f, y0 + lowerH + h * 0.31f, -l * 0.18f}, vec4(0.85f, 0.85f, 0.82f, 1.f));
        c.add(shapes::cylinder(0.12f, h * 0.5f, 8), {w * 0.42f, y0 + lowerH + h * 0.4f, l * 0.18f}, kChrome);
    }
    if (style == BodyStyle::Pickup) {
        c.add(shapes::box({w * 0.96f, lowerH * 0.5f, l * 0.4f}), {0.f, y0 + lowerH * 1.2f, -l * 0.28f}, paint * 0.85f);
    }
    if (style == BodyStyle::Taxi) {
        c.add(shapes::box({w * 0.3f, 0.14f, 0.3f}), {0.f, cabinY + cabinH * 0.58f, cabinZ}, vec4(1.f, 0.95f, 0.5f, 1.f));
    }
    if (style == BodyStyle::Tractor) {
        c.add(shapes::cylinder(0.08f, h * 0.4f, 6), {w * 0.3f, y0 + lowerH + h * 0.3f, l * 0.3f}, kBlack);
    }
    // Bumpers, grille, lights.
    c.add(shapes::box({w * 1.02f, lowerH * 0.28f, 0.16f}), {0.f, y0 + lowerH * 0.18f, l * 0.5f}, kBlack);
    c.add(shapes::box({w * 1.02f, lowerH * 0.28f, 0.16f}), {0.f, y0 + lowerH * 0.18f, -l * 0.5f}, kBlack);
    for (float side : {-1.f, 1.f}) {
        lights.add(shapes::box({w * 0.2f, lowerH * 0.2f, 0.06f}), {side * w * 0.34f, y0 + lowerH * 0.62f, l * 0.5f + 0.02f}, kHeadlight);
        lights.add(shapes::box({w * 0.18f, lowerH * 0.18f, 0.06f}), {side * w * 0.36f, y0 + lowerH * 0.62f, -l * 0.5f - 0.02f},
                   kTaillight);
        c.add(shapes::box({0.05f, lowerH * 0.08f, l * 0.8f}), {side * w * 0.485f, y0 + lowerH * 0.55f, 0.f}, paint * 0.7f);
    }
    // The size of dent doesn't scale the damage: any positive value draws the same patch, and only
    // its side changes. Above 0.5 it sits 0.2 toward +x, otherwise 0.2 toward -x.
    if (dent > 0.f) {
        // Wreck damage: a crumpled, soot-dark patch over the bonnet and a broken screen.
        c.add(shapes::taperedBox({w * 0.7f, 0.12f, l * 0.25f}, {0.7f, 0.6f}), {dent > 0.5f ? 0.2f : -0.2f, y0 + lowerH + 0.02f, l * 0.33f},
              vec4(0.12f, 0.1f, 0.09f, 1.f));
    }
    // Exactly one of the two happens, so the lamps are never drawn twice. The identity matrix
    // keeps them where they were placed on the shell.
    if (lamps) {
        *lamps = lights.data();
    } else {
        c.add(lights.data(), glm::mat4(1.f), vec4(1.f));
    }
    return c.data();
}

rw::MeshData wheelData(float radius, float width) {
    MeshComposer c;
    // Axis along x; a spoke bar shows the spin.
    const glm::quat side = rw::euler(0.f, 0.f, 90.f);
    // Cylinders stand upright by default, so the quarter turn about z lays the axle along x. Hub
    // and bar are each a little wider than the part before, 1.04 and 1.08 of the width, so they
    // show on both faces of the wheel. The bar is a box already lying along x and needs no turn.
    c.add(shapes::cylinder(radius, width, 10), {0.f, 0.f, 0.f}, kTyre, side);
    c.add(shapes::cylinder(radius * 0.58f, width * 1.04f, 6), {0.f, 0.f, 0.f}, kChrome, side);
    c.add(shapes::box({width * 1.08f, radius * 1.1f, radius * 0.22f}), {0.f, 0.f, 0.f}, vec4(0.35f, 0.35f, 0.37f, 1.f));
    return c.data();
}

rw::MeshRef wheelMesh(float radius, float width) {
    // The floats are compared exactly. That works because a caller derives the width from the
    // radius by one expression, so equal wheels give bit-equal keys.
    static std::map<std::pair<float, float>, rw::MeshRef> cache;
    if (auto it = cache.find({radius, width}); it != cache.end()) return it->second;
    rw::MeshRef m = wheelData(radius, width).build();
    cache[{radius, width}] = m;
    return m;
}

// One unit square serves all shadows; addShadow stretches it through the transform.
rw::MeshRef shadowMesh() {
    static rw::MeshRef m = shapes::plane({1.f, 1.f}).build();
    return m;
}

rw::TextureRef shadowTexture() {
    static rw::TextureRef t = rw::Texture::generate(64, 64, [](glm::vec2 uv) {
        // d runs from 0 in the middle to 1 at the edges, and taking its larger part gives a
        // rectangular falloff that suits a car. The shadow is at full strength up to e = 0.6 and
        // gone at 1: at e = 0.8, a is 0.5 and the alpha 0.275.
        const glm::vec2 d = glm::abs(uv - glm::vec2(0.5f)) * 2.f;
        const float e = std::max(d.x, d.y);
        const float a = std::clamp((1.f - e) * 2.5f, 0.f, 1.f);
        return vec4(0.f, 0.f, 0.f, a * 0.55f);
    }, false, true);
    return t;
}

// The position and size are in the parent's space, so the shadow moves and turns with the parent.
// It is unlit because light must not change its darkness.
void addShadow(rw::GameObject& parent, vec3 at, glm::vec2 size) {
    rw::GameObject* s = rw::GameObject::create("Shadow", &parent);
    s->transform().setLocalPosition(at);
    s->transform().setLocalScale(vec3(size.x, 1.f, size.y));
    rw::Material m = rw::Material::transparentColour(vec4(1.f), shadowTexture());
    m.lit = false;
    addMesh(*s, shadowMesh(), m);
}

void addFlame(rw::GameObject& g) {
    auto* e = g.addComponent<rw::ParticleEmitter>();
    e->configure(particles::kNitrousFlame);
}

// The strings are the WreckSpec names of the traffic table. Any other kind, "Sedan" included,
// becomes a sedan.
BodyStyle wreckStyle(const std::string& kind) {
    if (kind == "Pickup") return BodyStyle::Pickup;
    if (kind == "Van") return BodyStyle::Van;
    if (kind == "Bus") return BodyStyle::Bus;
    if (kind == "Taxi") return BodyStyle::Taxi;
    if (kind == "Tractor") return BodyStyle::Tractor;
    return BodyStyle::Sedan;
}

// Taxis and tractors have one colour, buses alternate between odd and even numbers, and the
// remaining kinds take one of six faded paints. The abs keeps the index from going negative: -7
// gives entry 1, as 7 does.
vec4 wreckPaint(const std::string& kind, int number) {
    if (kind == "Taxi") return vec4(0.95f, 0.78f, 0.12f, 1.f);
    if (kind == "Bus") return number % 2 ? vec4(0.85f, 0.6f, 0.1f, 1.f) : vec4(0.7f, 0.15f, 0.12f, 1.f);
    if (kind == "Tractor") return vec4(0.2f, 0.5f, 0.2f, 1.f);
    static const vec4 faded[] = {{0.55f, 0.2f, 0.15f, 1.f}, {0.3f, 0.38f, 0.5f, 1.f}, {0.62f, 0.6f, 0.55f, 1.f},
                                 {0.35f, 0.42f, 0.3f, 1.f}, {0.5f, 0.45f, 0.35f, 1.f}, {0.25f, 0.25f, 0.27f, 1.f}};
    return faded[static_cast<std::size_t>(std::abs(number)) % 6];
}

} // namespace

// The colour goes into the material rather than the mesh, so one mesh can be shared by objects of
// different colours.
rw::MeshRenderer* solid(rw::GameObject* object, const rw::MeshRef& mesh, glm::vec4 colour, glm::vec3 emission) {
    rw::Material m = rw::Material::opaque(colour);
    m.emission = emission;
    return object->addComponent<rw::MeshRenderer>(mesh, m);
}

void dressCamera(rw::GameObject& camera) {
    if (!camera.getComponent<rw::AntiAliasing>()) camera.addComponent<rw::AntiAliasing>();
}

// Expects "Body" to be at the middle of the body's box, since the car mesh is centred on its
// origin. A missing wheel or flame child is skipped.
void dressVehicle(rw::GameObject& root, int index, vec3 size, float wheelRadius) {
    const VehicleLook& look = vehicleLook(index);
    if (rw::GameObject* body = childNamed(root, "Body")) {
        // The body sits on the wheels: its mesh stops a little above the road.
        using Key = std::tuple<int, float, float, float>;
        static std::map<Key, std::pair<rw::MeshRef, rw::MeshRef>> cache;
        // The index stands for both style and paint, which come from vehicleLook. The size is in
        // the key because the mesh is built to it rather than scaled.
        const Key key{index, size.x, size.y, size.z};
        auto it = cache.find(key);
        if (it == cache.end()) {
            rw::MeshData lamps;
            // This must run before lamps.build(), because carMeshData fills lamps on the way.
            rw::MeshRef shell = carMeshData(look.style, size, look.paint, 0.f, &lamps).build();
            it = cache.emplace(key, std::make_pair(shell, lamps.build())).first;
        }
        addMesh(*body, it->second.first);
        // The player's lamps shine whatever the light: unlit, so they stand out at night.
        rw::GameObject* lit = rw::GameObject::create("Lamps", body);
        rw::Material glow = rw::Material::opaque();
        glow.lit = false;
        addMesh(*lit, it->second.second, glow);
        // The shadow lies 0.38 below the body's underside. With the underside level with a root
        // held at -0.443, that puts it at -0.823, just above the asphalt drawn at -0.84; a lower
        // value would hide it under the road.
        addShadow(*body, vec3(0.f, -size.y * 0.5f - 0.38f, 0.f), glm::vec2(size.x * 1.25f, size.z * 1.1f));
    }
    for (const char* name : {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"}) {
        if (rw::GameObject* w = childNamed(root, name)) addMesh(*w, wheelMesh(wheelRadius, 0.26f + wheelRadius * 0.2f));
    }
    for (const char* name : {"NitroFlame_L", "NitroFlame_R"}) {
        if (rw::GameObject* f = childNamed(root, name)) addFlame(*f);
    }
}

void dressWreck(rw::GameObject& body, const std::string& kind, vec3 size, int number) {
    // The number alone decides the damage, so a wreck looks the same each time it is built. Number
    // 3 gets 0.8 and smoke, 4 gets 0.3 with the patch on the other side, and 5 has none.
    const float dent = (number % 3 == 0) ? 0.8f : (number % 3 == 1 ? 0.3f : 0.f);
    vec4 paint = wreckPaint(kind, number);
    paint = vec4(glm::vec3(paint) * 0.8f, 1.f); // dust and soot
    // One mesh for the body and its wheels: traffic fills the road ahead, and every draw counts.
    using Key = std::tuple<std::string, float, float, float, int>;
    static std::map<Key, rw::MeshRef> cache;
    // number % 6 covers all that the number decides in the mesh: the dent (% 3), the bus colour (%
    // 2) and the faded paint (% 6). Wrecks 7 and 13 therefore share one mesh. A new choice by
    // number with another period would have to enter the key.
    const Key key{kind, size.x, size.z, dent, number % 6};
    rw::MeshRef mesh;
    if (auto it = cache.find(key); it != cache.end()) {
        mesh = it->second;
    } else {
        rw::MeshData whole;
        whole.append(carMeshData(wreckStyle(kind), size, paint, dent));
        // The cap keeps tall wrecks from getting giant wheels: a bus 3.0 high would get 0.66 and
        // is held at 0.45, while a sedan of 1.45 gets 0.319.
        const float r = std::min(0.45f, size.y * 0.22f);
        const rw::MeshData wheel = wheelData(r, 0.28f);
        for (float sx : {-1.f, 1.f}) {
            for (float sz : {-1.f, 1.f}) {
                const vec3 at(sx * (size.x * 0.5f - 0.15f), -size.y * 0.5f + r, sz * (size.z * 0.5f - r - 0.3f));
                whole.append(wheel, glm::translate(glm::mat4(1.f), at));
            }
        }
        mesh = whole.build();
        cache[key] = mesh;
    }
    // The mesh is centred on its origin, so the model is raised by half its height; the body
    // object's own origin is therefore at the wreck's foot.
    rw::GameObject* model = rw::GameObject::create("Model", &body);
    // Wrecks stand at odd angles; the collider stays square to the road.
    model->transform().setLocalPosition(vec3(0.f, size.y * 0.5f, 0.f));
    // Spreads the yaw over -8 to 8 degrees without a random source: number 1 gives 37 % 17 = 3, so
    // -5 degrees, and number 2 gives -2.
    model->transform().setLocalRotation(rw::euler(0.f, static_cast<float>((number * 37) % 17) - 8.f, 0.f));
    addMesh(*model, mesh);
    if (number % 3 == 0) {
        rw::GameObject* smoke = rw::GameObject::create("Smoke", &body);
        smoke->transform().setLocalPosition(vec3(0.f, size.y * 0.8f, size.z * 0.3f));
        auto* e = smoke->addComponent<rw::ParticleEmitter>();
        e->configure(particles::kSmoke);
        e->rate = 8.f;
    }
}

void dressZombie(rw::GameObject& root, bool walker) {
    // Holds at most two meshes, one for each kind. Unlike the cars, the zombie is modelled from
    // the feet up, so its model needs no lift.
    static std::map<bool, rw::MeshRef> cache;
    rw::MeshRef mesh;
    if (auto it = cache.find(walker); it != cache.end()) {
        mesh = it->second;
    } else {
        const vec4 skin = walker ? vec4(0.55f, 0.62f, 0.42f, 1.f) : vec4(0.45f, 0.58f, 0.35f, 1.f);
        const vec4 shirt = walker ? vec4(0.42f, 0.3f, 0.26f, 1.f) : vec4(0.28f, 0.32f, 0.45f, 1.f);
        const vec4 trousers(0.2f, 0.2f, 0.24f, 1.f);
        MeshComposer c;
        for (float side : {-1.f, 1.f}) {
            // side also shifts the legs along z, one forward and one back, for a stride frozen in
            // the mesh.
            c.add(shapes::capsule(0.1f, 0.85f, 8), {side * 0.12f, 0.43f, side * 0.05f}, trousers);
            // Arms reach forward, the zombie way.
            c.add(shapes::capsule(0.075f, 0.62f, 8), {side * 0.26f, 1.28f, 0.28f}, skin, rw::euler(walker ? 70.f : 85.f, 0.f, 0.f));
        }
        c.add(shapes::taperedBox({0.46f, 0.62f, 0.26f}, {1.1f, 1.05f}), {0.f, 1.16f, 0.f}, shirt, rw::euler(walker ? 12.f : 18.f, 0.f, 0.f));
        c.add(shapes::sphere(0.16f, 6, 10), {0.f, 1.6f, walker ? 0.08f : 0.12f}, skin);
        // The strip stays 0.15 in front of the head's middle for both kinds, at the surface of the
        // 0.16 sphere. Moving the head means moving this as well.
        c.add(shapes::box({0.2f, 0.05f, 0.02f}), {0.f, 1.6f, walker ? 0.23f : 0.27f}, vec4(0.6f, 0.05f, 0.05f, 1.f));
        c.add(shapes::box({0.18f, 0.12f, 0.02f}), {0.06f, 1.05f, 0.14f}, vec4(0.45f, 0.03f, 0.03f, 1.f));
        mesh = c.build();
        cache[walker] = mesh;
    }
    rw::GameObject* model = rw::GameObject::create("Model", &root);
    addMesh(*model, mesh);
    addShadow(root, vec3(0.f, 0.03f, 0.f), glm::vec2(0.8f, 0.8f));
}

void dressExplosion(rw::GameObject& root) {
    if (rw::GameObject* fire = childNamed(root, "Fireball")) fire->addComponent<rw::ParticleEmitter>()->configure(particles::kExplosion);
    if (rw::GameObject* smoke = childNamed(root, "Smoke")) {
        auto* e = smoke->addComponent<rw::ParticleEmitter>();
        e->configure(particles::kSmoke);
        // Turns the smoke preset into a single puff: a burst, then a stream that ends after 1.8 s,
        // well within the explosion's 3 s lifetime. The overrides follow configure so that the
        // preset can't replace them.
        e->looping = false;
        e->duration = 1.8f;
        e->rate = 30.f;
        e->burst = 12;
    }
}

void dressSparks(rw::GameObject& root) { root.addComponent<rw::ParticleEmitter>()->configure(particles::kSparks); }

void dressBlood(rw::GameObject& root) { root.addComponent<rw::ParticleEmitter>()->configure(particles::kBlood); }

void dressRoadPiece(rw::GameObject& piece, float length, float halfWidth, float top) {
    static std::map<std::tuple<float, float>, rw::MeshRef> cache;
    rw::MeshRef asphalt, sides;
    const auto key = std::make_tuple(length, halfWidth);
    static std::map<std::tuple<float, float>, rw::MeshRef> sideCache;
    if (auto it = cache.find(key); it != cache.end()) {
        asphalt = it->second;
        // Both caches are filled together under the same key, so a hit in the first guarantees an
        // entry here.
        sides = sideCache[key];
    } else {
        // Twice the piece's length: the two pieces overlap, and since they lie a whole number of
        // texture repeats apart, the overlap draws the very same texels.
        const float drawn = length * 2.f;
        rw::MeshData road = shapes::plane({halfWidth * 2.f, drawn}, {1.f, drawn / kRoadTextureLength});
        MeshComposer r;
        // Moved forward by half its drawn length, the plane starts at the piece's origin: a piece
        // of 120 covers z 0 to 240.
        r.add(road, {0.f, 0.f, drawn * 0.5f}, vec4(1.f));
        asphalt = r.build();
        MeshComposer s;
        for (float side : {-1.f, 1.f}) {
            // The kerb reaches slightly over the asphalt so no gap shows between them: with a half
            // width of 5 it spans 4.995 to 5.345.
            s.add(shapes::box({0.35f, 0.18f, drawn}), {side * (halfWidth + 0.17f), 0.05f, drawn * 0.5f}, vec4(0.62f, 0.6f, 0.56f, 1.f));
            s.add(shapes::plane({1.6f, drawn}), {side * (halfWidth + 1.15f), -0.03f, drawn * 0.5f}, vec4(0.36f, 0.34f, 0.31f, 1.f));
        }
        sides = s.build();
        cache[key] = asphalt;
        sideCache[key] = sides;
    }
    rw::GameObject* surface = rw::GameObject::create("Asphalt", &piece);
    // The small lift keeps the asphalt from sharing a plane with anything drawn exactly at top.
    surface->transform().setLocalPosition(vec3(0.f, top + 0.01f, 0.f));
    addMesh(*surface, asphalt, rw::Material::opaque(vec4(1.f), roadTexture()));
    rw::GameObject* verge = rw::GameObject::create("Verge", &piece);
    verge->transform().setLocalPosition(vec3(0.f, top, 0.f));
    addMesh(*verge, sides);
}

} // namespace content::visuals
