#include "content/visuals/Thumbnails.h"

#include "content/locations/Locations.h"
#include "content/tuning/RoadTuning.h"
#include "content/visuals/Dress.h"
#include "content/visuals/Models.h"
#include "content/visuals/Sprites.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shapes.h"
#include "platform/render/SoftwareRaster.h"
#include "platform/render/Sprites.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace content::visuals {

namespace {

using glm::vec3;
using glm::vec4;

// The showroom look: a soft card-coloured gradient and a warm key light: on a car from above its
// front, so nose, flank and roof each take their own shade; on a gun onto the side that shows.
const vec4 kCardTop(0.4f, 0.4f, 0.45f, 1.f);
const vec4 kCardBottom(0.12f, 0.115f, 0.13f, 1.f);
const vec3 kVehicleLight = glm::normalize(vec3(-0.3f, -0.85f, -0.55f)); // the way it travels
const vec3 kGunLight = glm::normalize(vec3(-0.55f, -0.75f, -0.35f));     // onto the side we see
const vec3 kKeyColour(1.f, 0.95f, 0.86f);
const vec3 kAmbient(0.42f, 0.43f, 0.5f);
// Cars from their front three-quarters, a little above; guns from their right, barrel pointing right.
const vec3 kVehicleView = glm::normalize(vec3(0.8f, 0.32f, 1.f));
const vec3 kGunView = glm::normalize(vec3(1.f, 0.32f, 0.22f));
constexpr float kModelFieldOfView = 20.f;
constexpr float kVehicleFill = 0.8f; // share of the picture the model may reach, from the centre
constexpr float kGunFill = 0.86f;
// The postcard: standing on the road by its left kerb, looking down it to the horizon.
const vec3 kPostcardEye(-4.f, 2.4f, -12.f);
const vec3 kPostcardTarget(1.f, 5.f, 50.f);
constexpr float kPostcardFieldOfView = 38.f;
constexpr float kPostcardRoadStart = -20.f;
constexpr float kPostcardGroundSize = 1200.f;

enum class Kind { Vehicle, Gun, Location };
struct Entry {
    Kind kind;
    int index;
};

std::optional<Entry> entryFor(const std::string& name) {
    const std::pair<const char*, Kind> prefixes[] = {{"vehicle", Kind::Vehicle}, {"gun", Kind::Gun}, {"location", Kind::Location}};
    const int counts[] = {kVehicleModelCount, kGunModelCount, locations::kLocationCount};
    for (int k = 0; k < 3; ++k) {
        const std::string prefix = prefixes[k].first;
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        for (int i = 0; i < counts[k]; ++i) {
            if (name == prefix + std::to_string(i)) return Entry{prefixes[k].second, i};
        }
    }
    return std::nullopt;
}

// Objects built only to be drawn: under an inactive root, so no hook runs and no camera sees them,
// and gone again before anything else happens.
class Stage {
public:
    Stage() : root_(rw::GameObject::create("ThumbnailStage")) { root_->setActive(false); }
    ~Stage() {
        if (rw::GameObject* g = root_.get()) rw::World::get().destroyImmediate(*g);
    }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;
    rw::GameObject* root() const { return root_.get(); }

private:
    rw::Ref<rw::GameObject> root_;
};

rw::SoftwareRaster& raster() {
    static rw::SoftwareRaster r;
    return r;
}

// Places the camera along `view`, just far enough for every vertex to fit, and centres the model's
// outline rather than its box (a car seen from its corner has most of its box empty).
rw::RasterCamera framing(const std::vector<rw::RasterDrawable>& list, vec3 view, float fieldOfView, float fill) {
    std::vector<vec3> points;
    for (const rw::RasterDrawable& d : list) {
        for (const rw::Vertex& v : d.mesh->vertices()) points.push_back(vec3(d.world * glm::vec4(v.position, 1.f)));
    }
    rw::RasterCamera cam;
    cam.fieldOfView = fieldOfView;
    cam.target = rw::boundsOf(list).centre();
    const vec3 forward = -view;
    const vec3 right = glm::normalize(glm::cross(vec3(0.f, 1.f, 0.f), forward));
    const vec3 up = glm::cross(forward, right);
    const float slopeY = std::tan(glm::radians(fieldOfView) * 0.5f) * fill;
    const float slopeX = slopeY * static_cast<float>(kThumbnailWidth) / static_cast<float>(kThumbnailHeight);
    float distance = 1.f;
    for (int pass = 0; pass < 3; ++pass) {
        distance = 0.f;
        for (const vec3& p : points) {
            const vec3 d = p - cam.target;
            const float depth = glm::dot(d, forward);
            distance = std::max({distance, std::abs(glm::dot(d, right)) / slopeX - depth, std::abs(glm::dot(d, up)) / slopeY - depth});
        }
        // Shift the aim to the middle of the outline as seen from there, then fit again.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const vec3& p : points) {
            const vec3 d = p - cam.target;
            const float z = distance + glm::dot(d, forward);
            const glm::vec2 s(glm::dot(d, right) / z, glm::dot(d, up) / z);
            lo = glm::min(lo, s);
            hi = glm::max(hi, s);
        }
        const glm::vec2 mid = (lo + hi) * 0.5f * distance;
        cam.target += right * mid.x + up * mid.y;
    }
    cam.eye = cam.target + view * distance;
    cam.nearPlane = std::max(0.05f, distance * 0.2f);
    cam.farPlane = distance * 4.f + 10.f;
    return cam;
}

rw::RasterSettings modelSettings(bool vehicle) {
    rw::RasterSettings s;
    s.width = kThumbnailWidth;
    s.height = kThumbnailHeight;
    s.background.kind = rw::RasterBackground::Kind::Gradient;
    s.background.top = kCardTop;
    s.background.bottom = kCardBottom;
    s.light = {vehicle ? kVehicleLight : kGunLight, kKeyColour, kAmbient};
    return s;
}

rw::TextureRef paintModel(Kind kind, int index) {
    Stage stage;
    if (kind == Kind::Vehicle) {
        buildVehicleModel(stage.root(), index);
    } else {
        buildGunModel(stage.root(), index);
    }
    const std::vector<rw::RasterDrawable> list = rw::gatherDrawables(*stage.root());
    const bool vehicle = kind == Kind::Vehicle;
    rw::RasterSettings s = modelSettings(vehicle);
    s.camera = framing(list, vehicle ? kVehicleView : kGunView, kModelFieldOfView, vehicle ? kVehicleFill : kGunFill);
    return raster().draw(list, s);
}

// The endless ground the window draws under the camera, as one big drawable.
rw::RasterDrawable groundUnder(const rw::GroundSettings& ground, vec3 eye) {
    static const rw::MeshRef plane = rw::shapes::plane({1.f, 1.f}).build();
    rw::RasterDrawable d;
    d.mesh = plane;
    d.world = glm::translate(glm::mat4(1.f), vec3(eye.x, ground.height, eye.z)) *
              glm::scale(glm::mat4(1.f), vec3(kPostcardGroundSize, 1.f, kPostcardGroundSize));
    d.materials = {ground.material};
    d.worldUv = std::max(ground.tileSize, 0.01f);
    d.drawnLast = true;
    return d;
}

rw::TextureRef paintLocation(int index) {
    Stage stage;
    rw::GameObject* scenery = locations::buildLocation(index, stage.root());
    rw::GameObject* road = rw::GameObject::create("Road", stage.root());
    road->transform().setLocalPosition(vec3(0.f, 0.f, kPostcardRoadStart));
    dressRoadPiece(*road, tuning::kRoadPieceLength, tuning::kRoadHalfWidth, tuning::kRoadTop);
    std::vector<rw::RasterDrawable> list = rw::gatherDrawables(*stage.root());

    rw::RasterSettings s;
    s.width = kThumbnailWidth;
    s.height = kThumbnailHeight;
    s.camera.eye = kPostcardEye;
    s.camera.target = kPostcardTarget;
    s.camera.fieldOfView = kPostcardFieldOfView;
    s.camera.nearPlane = 0.3f;
    s.background.kind = rw::RasterBackground::Kind::Sky;
    s.background.sky = locations::locationSky(index);
    if (const auto* env = scenery->getComponent<rw::RenderEnvironment>()) {
        s.fog = env->fog;
        s.camera.farPlane = env->fog.enabled ? env->fog.end + 50.f : s.camera.farPlane;
        s.light = {env->sun.direction, env->sun.enabled ? env->sun.colour : vec3(0.f), env->ambientLight};
        if (env->ground.enabled) list.push_back(groundUnder(env->ground, kPostcardEye));
    }
    return raster().draw(list, s);
}

std::set<std::string>& painted() {
    static std::set<std::string> names;
    return names;
}

} // namespace

const std::vector<std::string>& thumbnailNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (int i = 0; i < kVehicleModelCount; ++i) out.push_back("vehicle" + std::to_string(i));
        for (int i = 0; i < kGunModelCount; ++i) out.push_back("gun" + std::to_string(i));
        for (int i = 0; i < locations::kLocationCount; ++i) out.push_back("location" + std::to_string(i));
        return out;
    }();
    return names;
}

rw::TextureRef paintThumbnail(const std::string& name) {
    const std::optional<Entry> e = entryFor(name);
    if (!e) {
        static bool told = false;
        if (!told) {
            told = true;
            rw::Log::warning("paintThumbnail: \"" + name + "\" is not a thumbnail");
        }
        return nullptr;
    }
    return e->kind == Kind::Location ? paintLocation(e->index) : paintModel(e->kind, e->index);
}

int paintPendingThumbnails(int limit) {
    // The stand-ins go in first: registering them later would put them back over the thumbnails.
    registerSprites();
    int done = 0;
    for (const std::string& name : thumbnailNames()) {
        if (done >= limit) break;
        if (painted().count(name)) continue;
        if (rw::TextureRef t = paintThumbnail(name)) rw::Sprites::add(name, std::move(t));
        painted().insert(name);
        ++done;
    }
    return done;
}

void paintThumbnails() { paintPendingThumbnails(static_cast<int>(thumbnailNames().size())); }

int pendingThumbnailCount() { return static_cast<int>(thumbnailNames().size() - painted().size()); }

void forgetPaintedThumbnails() { painted().clear(); }

void ThumbnailPainter::update() {
    if (paintPendingThumbnails(std::max(perFrame, 1)) == 0) setEnabled(false);
}

} // namespace content::visuals
