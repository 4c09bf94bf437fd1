// The three loadout guns as look-only models: one composed mesh each, flat-shaded like the props,
// barrel along +z.
#include "content/visuals/Models.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shapes.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <array>
#include <string>

namespace content::visuals {

namespace {

using glm::vec3;
using glm::vec4;
using rw::MeshComposer;
namespace shapes = rw::shapes;

const vec4 kGunMetal(0.26f, 0.27f, 0.3f, 1.f);
const vec4 kGunDark(0.09f, 0.09f, 0.1f, 1.f);
const vec4 kGunSteel(0.62f, 0.63f, 0.66f, 1.f);
const vec4 kGunWood(0.5f, 0.3f, 0.15f, 1.f);
const vec4 kGunWoodDark(0.36f, 0.2f, 0.1f, 1.f);
const vec4 kGunBrass(0.85f, 0.65f, 0.25f, 1.f);

constexpr float kGunLength = 1.2f; // muzzle to butt
// Positions follow the gun index: gunMesh picks the builders in this same order, so the two change
// together. An entry also becomes part of an object name, such as "RevolverModel".
constexpr std::array<const char*, kGunModelCount> kGunNames{"Revolver", "Shoot Gun", "Refill Gun"};

// Shapes stand along y; these lay them along the barrel (z) or across the gun (x).
glm::quat alongZ() { return rw::euler(90.f, 0.f, 0.f); }
glm::quat alongX() { return rw::euler(0.f, 0.f, 90.f); }
// Tilted about x: a positive angle leans a part's top toward the muzzle.
glm::quat lean(float degrees) { return rw::euler(degrees, 0.f, 0.f); }

// `y` is the underside of the frame and `z` the middle of the guard. The bar is 0.17 long, so the
// post at z + 0.085 closes its front end, running from `y` down to the bar; no rear post is made.
// The trigger ends at y - 0.07, just clear of the bar's top at y - 0.079.
void triggerGroup(MeshComposer& c, float y, float z) {
    c.add(shapes::box({0.03f, 0.022f, 0.17f}), {0.f, y - 0.09f, z}, kGunDark);
    c.add(shapes::box({0.03f, 0.09f, 0.022f}), {0.f, y - 0.045f, z + 0.085f}, kGunDark);
    c.add(shapes::box({0.018f, 0.07f, 0.022f}), {0.f, y - 0.035f, z + 0.01f}, kGunSteel, lean(-15.f));
}

// A long-barrelled six-shooter: fluted cylinder, hammer, wooden grip; muzzle at +0.6.
rw::MeshData revolver() {
    MeshComposer c;
    // The barrel is 0.56 long about z 0.32, so it runs from 0.04 to the muzzle at 0.6.
    c.add(shapes::cylinder(0.045f, 0.56f, 12), {0.f, 0.12f, 0.32f}, kGunSteel, alongZ());
    c.add(shapes::box({0.045f, 0.04f, 0.56f}), {0.f, 0.165f, 0.32f}, kGunSteel);
    c.add(shapes::cylinder(0.024f, 0.3f, 8), {0.f, 0.06f, 0.19f}, kGunMetal, alongZ());
    c.add(shapes::box({0.022f, 0.055f, 0.04f}), {0.f, 0.2f, 0.58f}, kGunDark);
    c.add(shapes::box({0.1f, 0.2f, 0.36f}), {0.f, 0.09f, -0.07f}, kGunMetal);
    c.add(shapes::cylinder(0.13f, 0.2f, 14), {0.f, 0.08f, -0.02f}, kGunSteel, alongZ());
    for (int i = 0; i < 6; ++i) {
        // Flutes between the chambers.
        const float a = glm::radians(30.f + 60.f * static_cast<float>(i));
        // Each box is turned by its own angle so that one face points outward. Centred 0.12 out
        // and 0.035 thick, it reaches 0.1375, just past the cylinder's 0.13, and so shows on the
        // surface. For the second flute, at 90 degrees, the centre is x 0, y 0.2.
        c.add(shapes::box({0.035f, 0.035f, 0.16f}), {std::cos(a) * 0.12f, 0.08f + std::sin(a) * 0.12f, -0.02f}, kGunMetal,
              rw::euler(0.f, 0.f, glm::degrees(a)));
    }
    c.add(shapes::box({0.04f, 0.09f, 0.07f}), {0.f, 0.2f, -0.24f}, kGunDark, lean(-35.f));
    // Leaning the top toward the muzzle sweeps the bottom of the grip back toward the butt; the
    // cap below uses the same angle to stay in line with it.
    c.add(shapes::taperedBox({0.105f, 0.36f, 0.15f}, {0.85f, 0.8f}), {0.f, -0.12f, -0.33f}, kGunWood, lean(22.f));
    c.add(shapes::box({0.11f, 0.05f, 0.16f}), {0.f, -0.29f, -0.4f}, kGunDark, lean(22.f));
    triggerGroup(c, 0.f, -0.08f);
    return c.data();
}

// A pump shotgun: long barrel over its magazine tube, ribbed wooden fore-end, dropped stock.
rw::MeshData shotgun() {
    MeshComposer c;
    c.add(shapes::cylinder(0.04f, 0.8f, 12), {0.f, 0.07f, 0.2f}, kGunDark, alongZ());
    c.add(shapes::cylinder(0.034f, 0.64f, 10), {0.f, -0.01f, 0.13f}, kGunMetal, alongZ());
    c.add(shapes::box({0.02f, 0.03f, 0.03f}), {0.f, 0.12f, 0.58f}, kGunSteel);
    c.add(shapes::box({0.1f, 0.1f, 0.26f}), {0.f, -0.01f, 0.22f}, kGunWood);
    // The ribs are 0.104 across against the fore-end's 0.1, so they stand out by 0.002 a side
    // instead of sharing its faces, which would flicker. They sit from z 0.13 to 0.31, inside the
    // wood's 0.09 to 0.35.
    for (int i = 0; i < 5; ++i) c.add(shapes::box({0.104f, 0.104f, 0.012f}), {0.f, -0.01f, 0.13f + 0.045f * static_cast<float>(i)}, kGunWoodDark);
    c.add(shapes::box({0.1f, 0.16f, 0.3f}), {0.f, 0.04f, -0.2f}, kGunMetal);
    c.add(shapes::box({0.104f, 0.05f, 0.1f}), {0.f, 0.07f, -0.16f}, kGunSteel);
    // The receiver is 0.16 high about y 0.04, which puts its underside at the -0.04 passed here.
    triggerGroup(c, -0.04f, -0.24f);
    c.add(shapes::taperedBox({0.085f, 0.14f, 0.14f}, {1.f, 1.f}), {0.f, -0.01f, -0.41f}, kGunWood, lean(-10.f));
    c.add(shapes::taperedBox({0.095f, 0.2f, 0.16f}, {1.f, 0.9f}), {0.f, -0.05f, -0.53f}, kGunWood, lean(-12.f));
    c.add(shapes::box({0.1f, 0.21f, 0.03f}), {0.f, -0.065f, -0.615f}, kGunDark, lean(-12.f));
    return c.data();
}

// The heavy drum-fed auto gun: slotted barrel shroud, carry handle, a big drum under the receiver.
rw::MeshData refillGun() {
    MeshComposer c;
    c.add(shapes::box({0.14f, 0.17f, 0.46f}), {0.f, 0.05f, -0.08f}, kGunMetal);
    c.add(shapes::box({0.05f, 0.03f, 0.3f}), {0.f, 0.2f, -0.08f}, kGunDark);
    for (float z : {-0.2f, 0.04f}) c.add(shapes::box({0.04f, 0.06f, 0.04f}), {0.f, 0.16f, z}, kGunDark);
    c.add(shapes::cylinder(0.068f, 0.36f, 10), {0.f, 0.06f, 0.33f}, kGunMetal, alongZ());
    // The bands are slightly wider than the shroud's 0.136 diameter, so their sides show through
    // it.
    for (int i = 0; i < 4; ++i) c.add(shapes::box({0.14f, 0.035f, 0.05f}), {0.f, 0.06f, 0.21f + 0.08f * static_cast<float>(i)}, kGunDark);
    c.add(shapes::cylinder(0.03f, 0.6f, 10), {0.f, 0.06f, 0.3f}, kGunDark, alongZ());
    c.add(shapes::cylinder(0.048f, 0.08f, 10), {0.f, 0.06f, 0.56f}, kGunSteel, alongZ());
    // Three discs share one centre, each narrower but longer than the last: 0.12, 0.125, then
    // 0.135. The smaller ones therefore show on both faces of the drum, and giving two of them the
    // same length would make their end faces coincide.
    c.add(shapes::cylinder(0.18f, 0.12f, 20), {0.f, -0.16f, 0.04f}, kGunDark, alongX());
    c.add(shapes::cylinder(0.15f, 0.125f, 20), {0.f, -0.16f, 0.04f}, kGunMetal, alongX());
    c.add(shapes::cylinder(0.055f, 0.135f, 12), {0.f, -0.16f, 0.04f}, kGunBrass, alongX());
    c.add(shapes::box({0.03f, 0.025f, 0.09f}), {0.07f, -0.16f, 0.04f}, kGunBrass);
    c.add(shapes::taperedBox({0.08f, 0.2f, 0.1f}, {1.f, 0.85f}), {0.f, -0.1f, -0.24f}, kGunWoodDark, lean(18.f));
    triggerGroup(c, -0.03f, -0.16f);
    c.add(shapes::taperedBox({0.1f, 0.13f, 0.2f}, {1.f, 1.f}), {0.f, 0.02f, -0.41f}, kGunWoodDark, lean(-5.f));
    c.add(shapes::box({0.11f, 0.19f, 0.05f}), {0.f, -0.01f, -0.53f}, kGunDark, lean(-5.f));
    return c.data();
}

// Centred on the origin and brought to the showcase's length, whatever the parts add up to.
rw::MeshData fitted(const rw::MeshData& parts) {
    // The parts' real extent is measured first, so a builder can move or resize parts without
    // keeping to an exact total length.
    rw::Bounds b = rw::Bounds::none();
    for (const rw::Vertex& v : parts.vertices) b.include(v.position);
    const float length = b.max.z - b.min.z;
    // One factor for all three axes keeps the gun's proportions; parts with no length along z keep
    // their size, which avoids dividing by zero.
    const float scale = length > 0.f ? kGunLength / length : 1.f;
    rw::MeshData out;
    // The matrix product applies the translation first: the centre moves to the origin, then the
    // gun is scaled about it. The other order would leave an off-centre gun whenever the factor is
    // not 1.
    out.append(parts, glm::scale(glm::mat4(1.f), glm::vec3(scale)) * glm::translate(glm::mat4(1.f), -b.centre()));
    return out;
}

// Builds a gun's mesh on first request and returns the same one afterwards, so models of one gun
// share it. The index goes straight into the array and must already be in range; buildGunModel
// sees to that through clampedGun.
rw::MeshRef gunMesh(int index) {
    static std::array<rw::MeshRef, kGunModelCount> cache;
    rw::MeshRef& m = cache[static_cast<std::size_t>(index)];
    if (!m) m = fitted(index == 0 ? revolver() : index == 1 ? shotgun() : refillGun()).build();
    return m;
}

// Turns a bad index into the nearest valid one, so -1 gives 0 and 7 gives 2. The static flag
// limits the warning to one per run of the program, whichever index caused it, so a repeated bad
// request does not fill the log.
int clampedGun(int index) {
    if (index >= 0 && index < kGunModelCount) return index;
    static bool told = false;
    if (!told) {
        told = true;
        rw::Log::warning("buildGunModel: no gun " + std::to_string(index) + "; showing the nearest one");
    }
    return std::clamp(index, 0, kGunModelCount - 1);
}

} // namespace

// The index is clamped before it is used for either the name or the mesh. One opaque material
// serves the whole gun because the part colours were already given to the composer.
rw::GameObject* buildGunModel(rw::GameObject* parent, int index) {
    index = clampedGun(index);
    rw::GameObject* root = rw::GameObject::create(std::string(kGunNames[static_cast<std::size_t>(index)]) + "Model", parent);
    auto* r = root->addComponent<rw::MeshRenderer>();
    r->mesh = gunMesh(index);
    r->materials = {rw::Material::opaque()};
    return root;
}

} // namespace content::visuals
