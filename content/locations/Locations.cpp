/*
 * Builds the scenery of the run's locations from their looks: fog, ground and light, props along
 * the opening road, and spawners that clone more props ahead. A location root is hidden first,
 * then given its environment, its opening props and its spawners, so a location does nothing until
 * it is activated. Opening props take their kind, place and shape from a hash of location and
 * slot, while cloned props draw their shape from a counter shared by the locations. The functions
 * callable from outside clamp a location index before using it; the helpers expect one already in
 * range.
 */
#include "content/locations/Locations.h"

#include "content/gameplay/CallOnStart.h"
#include "content/visuals/Dress.h"
#include "content/visuals/Palette.h"
#include "content/visuals/Textures.h"
#include "platform/core/ClassField.h"
#include "platform/core/GameObject.h"
#include "platform/render/Shapes.h"
#include "platform/render/Texture.h"
#include "platform/settings/Settings.h"
#include "run/Destroy.h"
#include "run/ObjectCreatorOnScene.h"
#include "state/Keys.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace content::locations {

namespace {

using glm::vec3;
using visuals::LocationLook;
using visuals::PropKind;

// The road's surface height and half width, as the road pieces lay them.
constexpr float kGroundY = -0.85f;
constexpr float kRoadEdge = 5.5f;
// Props along the opening stretch, before the spawners' first clones arrive 150 units ahead.
constexpr float kOpeningFrom = -30.f;
constexpr float kOpeningTo = 170.f;
// Props remove themselves once well behind the camera.
constexpr float kPropLifetime = 30.f;

// Varies the clones' shapes; a class-wide value so each fresh launch repeats the same sequence.
rw::ClassField<int> gVariant{0};

// Decides three things for a prop: how far from the road it stands, how much road it takes up in
// the opening stretch, and whether the near or the far spawners clone it.
bool isBig(PropKind k) {
    return k == PropKind::Mesa || k == PropKind::Tower || k == PropKind::Crane || k == PropKind::Barn;
}
// Towers line a city street; hills and cranes stand well back from the road.
float farFrom(PropKind k) { return k == PropKind::Tower ? 17.f : 42.f; }
// Added to farFrom in proportion to a scatter value: at 0.5 a tower stands 17 + 4 = 21 units out
// and a mesa 42 + 15 = 57.
float farSpread(PropKind k) { return k == PropKind::Tower ? 8.f : 30.f; }
bool isKerbside(PropKind k) { return k == PropKind::Streetlamp || k == PropKind::Pole || k == PropKind::Fence; }

// A prop standing at the root's origin; on the right-hand side it is turned to face the road.
void buildProp(rw::GameObject& root, PropKind kind, int variant, bool night, bool leftSide) {
    // The turn goes on this child, so the root keeps whatever placement its creator gives it.
    rw::GameObject* model = rw::GameObject::create("Model", &root);
    // Natural things stand any way; buildings and street furniture square to the road.
    const bool natural = kind == PropKind::Rock || kind == PropKind::Cactus || kind == PropKind::Tree ||
                         kind == PropKind::Palm || kind == PropKind::Shrub || kind == PropKind::Hay || kind == PropKind::Mesa;
    // Natural props get -20 to 19 degrees of extra turn, repeatable for a given variant. Variant 1
    // gives 53 % 40 - 20 = -7 degrees on the left and 173 on the right.
    const float yaw = (leftSide ? 0.f : 180.f) + (natural ? static_cast<float>((variant * 53) % 40) - 20.f : 0.f);
    model->transform().setLocalRotation(rw::euler(0.f, yaw, 0.f));
    visuals::dressProp(*model, kind, variant, night);
}

rw::Template propTemplate(int location, PropKind kind, bool leftSide) {
    const bool night = visuals::locationLook(location).night;
    const std::string name = std::string(visuals::locationLook(location).name) + "Prop";
    // Captures by value, since the builder outlives this call. The variant is taken from the
    // counter when the builder runs, not when the template is made, so clones of one template
    // differ.
    return rw::Template(name, [=](rw::GameObject& root) {
        buildProp(root, kind, gVariant.value++, night, leftSide);
        root.addComponent<Destroy>()->lifetime = kPropLifetime;
    });
}

rw::SkyMaterial skyOf(const LocationLook& l) {
    rw::SkyMaterial s;
    s.name = std::string(l.name) + "Sky";
    s.top = l.skyTop;
    s.horizon = l.skyHorizon;
    s.bottom = l.skyBottom;
    s.sunDirection = glm::normalize(l.sunDirection);
    // By day the sun is brightened by a fifth and capped per channel, so 0.5 becomes 0.6 and 0.9
    // becomes 1. At night the look's own sun colour is ignored here, though it still colours the
    // scene's light.
    s.sunColour = l.night ? vec3(0.85f, 0.88f, 1.f) : glm::min(l.sunColour * 1.2f, vec3(1.f));
    s.sunSize = l.night ? 0.022f : 0.03f;
    s.stars = l.night ? 1.f : 0.f;
    s.clouds = l.clouds;
    s.cloudColour = l.night ? vec3(0.2f, 0.2f, 0.28f) : vec3(1.f, 0.98f, 0.96f);
    return s;
}

void addEnvironment(rw::GameObject& root, int index) {
    const LocationLook& l = visuals::locationLook(index);
    auto* env = root.addComponent<rw::RenderEnvironment>();
    // The scene handler sets the sky (locationSkies); the fog, ground and light travel with the scenery.
    env->setsSky = false;
    env->fog.enabled = true;
    // Fog takes the horizon's colour, so distant scenery fades into the sky instead of ending at a
    // visible edge.
    env->fog.colour = l.skyHorizon;
    env->fog.start = l.fogStart;
    env->fog.end = l.fogEnd;
    env->ambientLight = l.ambient;
    env->ground.enabled = true;
    // Slightly below the road surface, at -0.91, so the two planes do not flicker through each
    // other where they overlap.
    env->ground.height = kGroundY - 0.06f;
    env->ground.material = rw::Material::opaque(glm::vec4(1.f), visuals::groundTexture(index));
    env->ground.tileSize = 14.f;
    env->sun.enabled = true;
    // The look stores the direction toward the sun, as the sky uses it; light travels the opposite
    // way. The vector must not be zero, or normalising it fails.
    env->sun.direction = -glm::normalize(l.sunDirection);
    env->sun.colour = l.sunColour * l.sunIntensity;
}

// A deterministic scatter from the prop's slot, so the opening looks the same every run.
float scatter(int location, int slot, int salt) { return rw::noise::hash(slot, salt, location); }

void lineOpeningStretch(rw::GameObject& root, int index) {
    const LocationLook& l = visuals::locationLook(index);
    int slot = 0;
    for (int sideIndex = 0; sideIndex < 2; ++sideIndex) {
        const bool left = sideIndex == 0;
        const float side = left ? -1.f : 1.f;
        // The slot keeps counting from the left side into the right, so the two sides do not
        // mirror each other. The body advances z, by a step that depends on the prop placed.
        for (float z = kOpeningFrom; z < kOpeningTo; ++slot) {
            const float r = scatter(index, slot, 3);
            // Favours the earlier entries: r = 0.3 takes the first prop, 0.6 the second, 0.8 the
            // third and 0.95 the fourth. The look must therefore list at least four.
            const PropKind kind = l.props[r < 0.5f ? 0u : (r < 0.75f ? 1u : (r < 0.9f ? 2u : 3u))];
            const bool big = isBig(kind);
            // The salts 1, 2 and 3 keep distance, spacing and kind independent of each other. At a
            // scatter of 0.5 a small prop stands at 8 + 4.5 = 12.5; kerbside ones are fixed at
            // 6.5.
            const float x = isKerbside(kind) ? kRoadEdge + 1.f
                                              : big ? farFrom(kind) + farSpread(kind) * scatter(index, slot, 1)
                                                    : 8.f + 9.f * scatter(index, slot, 1);
            rw::GameObject* g = rw::GameObject::create(std::string(l.name) + "Prop", &root);
            g->transform().setLocalPosition(vec3(side * x, kGroundY, z));
            // The slot serves as the variant, leaving the shared counter untouched by the opening
            // stretch.
            buildProp(*g, kind, slot, l.night, left);
            g->addComponent<Destroy>()->lifetime = kPropLifetime + 15.f;
            // Big props leave more room before the next: at a scatter of 0.5, 27 units against 12.
            z += (big ? 22.f : 7.f) + 10.f * scatter(index, slot, 2);
        }
    }
}

void addSpawners(rw::GameObject& root, int index) {
    const LocationLook& l = visuals::locationLook(index);
    std::vector<rw::Ref<rw::GameObject>> spawners;
    struct Lane {
        bool left;
        bool far;
        float x, every, scatterX;
    };
    // The first prop sets the distance for both far lanes, whichever big props they go on to
    // clone: 17 if it is a tower, otherwise 42.
    const float farX = farFrom(l.props[0]), spread = farSpread(l.props[0]);
    // The two sides run at slightly different intervals, so left and right props do not keep
    // appearing in pairs.
    const Lane lanes[] = {{true, false, -8.f, 0.55f, 9.f}, {false, false, 8.f, 0.6f, 9.f},
                          {true, true, -farX, 1.4f, spread}, {false, true, farX, 1.5f, spread}};
    for (const Lane& s : lanes) {
        rw::GameObject* g = rw::GameObject::create(std::string(s.left ? "Left" : "Right") + (s.far ? "Far" : "Near") + "Props", &root);
        auto* spawner = g->addComponent<ObjectCreatorOnScene>();
        spawner->ObjectName = std::string(l.name) + g->name();
        spawner->PrefabToCreate = locationProps(index, s.left, s.far);
        spawner->OffsetPosition = vec3(s.x, kGroundY, 160.f);
        spawner->startAtCreationTime = s.far ? 0.9f : 0.4f;
        spawner->TimeDifferenceBetweenEachCreation = s.every;
        // Scatters across and along the road but not in height, which keeps the props at ground
        // level.
        spawner->RandomizeOffsetAxis = {true, false, true};
        spawner->RandomizeLastValueForX = s.scatterX;
        spawner->X_multipler = s.left ? -1 : 1;
        spawner->RandomizeLastValueForZ = 12.f;
        spawners.emplace_back(g);
    }
    // Night locations get lamps even if their props list none; by day the second or third prop
    // must be a streetlamp.
    if (l.night || l.props[1] == PropKind::Streetlamp || l.props[2] == PropKind::Streetlamp) {
        // Lamps stand at the kerb at a steady rhythm, without scatter across.
        for (bool left : {true, false}) {
            rw::GameObject* g = rw::GameObject::create(std::string(left ? "Left" : "Right") + "Lamps", &root);
            auto* spawner = g->addComponent<ObjectCreatorOnScene>();
            spawner->ObjectName = std::string(l.name) + g->name();
            const rw::Template lamp = propTemplate(index, PropKind::Streetlamp, left);
            // Listed twice because the spawner never picks the last entry; a single lamp would
            // leave it nothing to choose.
            spawner->PrefabToCreate = {lamp, lamp};
            spawner->OffsetPosition = vec3(left ? -(kRoadEdge + 1.f) : kRoadEdge + 1.f, kGroundY, 160.f);
            // Both sides share one interval, so these different starts keep the left and right
            // lamps staggered.
            spawner->startAtCreationTime = left ? 0.2f : 0.6f;
            spawner->TimeDifferenceBetweenEachCreation = 1.2f;
            spawners.emplace_back(g);
        }
    }
    auto* starter = rw::GameObject::create("StartSpawners", &root)->addComponent<CallOnStart>();
    starter->targets = spawners;
    // The operation is named by a string, so renaming it on the spawner must be matched here by
    // hand.
    starter->operation = "StartCreatingObjects";
}

} // namespace

std::vector<rw::Template> locationProps(int index, bool leftSide, bool far) {
    index = std::clamp(index, 0, kLocationCount - 1);
    const LocationLook& l = visuals::locationLook(index);
    std::vector<rw::Template> list;
    for (PropKind k : l.props) {
        // Kerbside props are left out because the lanes scatter sideways, which would take them
        // off the kerb.
        if (isKerbside(k) || isBig(k) != far) continue;
        list.push_back(propTemplate(index, k, leftSide));
        // The commonest prop comes twice, so it is picked twice as often.
        if (k == l.props[0]) list.push_back(propTemplate(index, k, leftSide));
    }
    // Covers a location with no prop of the wanted size, and guarantees that front() below has an
    // entry to copy.
    if (list.empty()) list.push_back(propTemplate(index, far ? l.props[0] : PropKind::Shrub, leftSide));
    list.push_back(list.front());
    return list;
}

rw::GameObject* buildLocation(int index, rw::GameObject* parent) {
    index = std::clamp(index, 0, kLocationCount - 1);
    rw::GameObject* root = rw::GameObject::create(visuals::locationLook(index).name, parent);
    // Hidden before anything is added, because the locations are all built together and would
    // otherwise compete to set the scene's one fog, ground and light.
    root->setActive(false);
    addEnvironment(*root, index);
    lineOpeningStretch(*root, index);
    addSpawners(*root, index);
    return root;
}

std::vector<rw::Ref<rw::GameObject>> buildLocations(bool showStored) {
    rw::GameObject* all = rw::GameObject::create("Locations");
    std::vector<rw::Ref<rw::GameObject>> roots;
    for (int i = 0; i < kLocationCount; ++i) roots.emplace_back(buildLocation(i, all));
    if (showStored) {
        const int stored = rw::Settings::getInt(Keys::location, 0);
        // An out-of-range stored value shows the first location rather than none.
        const int shown = stored >= 0 && stored < kLocationCount ? stored : 0;
        roots[static_cast<std::size_t>(shown)]->setActive(true);
    }
    return roots;
}

rw::SkyMaterial locationSky(int index) { return skyOf(visuals::locationLook(std::clamp(index, 0, kLocationCount - 1))); }

// Follows the same index order as buildLocations, so one index picks a matching root and sky.
std::vector<rw::SkyMaterial> locationSkies() {
    std::vector<rw::SkyMaterial> out;
    for (int i = 0; i < kLocationCount; ++i) out.push_back(locationSky(i));
    return out;
}

} // namespace content::locations
