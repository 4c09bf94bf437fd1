/*
 * Runs the drawing step: particles advance, enabled cameras' volumes are tested against the bounds
 * of the drawables, objects that dropped out of view are told, and a freshly collected SceneFrame
 * goes to the back end. Visibility rests on pass_: an object is rendered when its mark equals the
 * current pass, so nothing has to be cleared between frames. Captures build their own frame
 * through collect() and can use a separate offscreen back end. The registry is settled before its
 * lists are read, and hooks run only after the pass has finished its bookkeeping.
 */
#include "platform/render/RenderSystem.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/AntiAliasing.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Png.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/StaticBatch.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scenes/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace rw {

namespace {

bool drawn(const DrawRegistry::Entry& e) {
    return e.component->isActiveAndEnabled() && e.component->gameObject().activeInHierarchy();
}

template <class T>
void gather(DrawKind kind, std::vector<T*>& out) {
    // Keeps the registry's order, which later decides ties between lights of equal intensity.
    for (const auto& e : DrawRegistry::get().list(kind)) {
        if (drawn(e)) out.push_back(static_cast<T*>(e.component));
    }
}

// A canvas with no enabled canvas above it, nor an earlier one on its own object.
bool rootCanvas(const Canvas& canvas) {
    const GameObject& own = canvas.gameObject();
    for (const GameObject* g = &own; g; g = g->parentObject()) {
        for (const auto& c : g->components()) {
            // On its own object the search ends at the canvas itself, so of two enabled canvases
            // there the first can be a root and the second cannot. On the parents the canvas is
            // not met, so their whole component lists are searched.
            if (c.get() == &canvas) break;
            if (dynamic_cast<const Canvas*>(c.get()) && c->isActiveAndEnabled()) return false;
        }
    }
    return true;
}

Bounds particleBounds(const ParticleEmitter& e) {
    Bounds b = Bounds::none();
    if (e.particles().empty()) return b;
    float size = 0.f;
    // Where worldPosition would put each particle, with the object's matrix read once.
    const glm::mat4 toWorld = e.worldSpace ? glm::mat4(1.f) : e.gameObject().transform().localToWorld();
    for (const auto& p : e.particles()) {
        b.include(e.worldSpace ? p.position : glm::vec3(toWorld * glm::vec4(p.position, 1.f)));
        size = std::max(size, e.sizeOf(p));
    }
    if (!b.empty()) {
        // Padded by the largest particle on all sides, so one whose centre is just outside the
        // view still counts while its edge may show.
        b.min -= glm::vec3(size);
        b.max += glm::vec3(size);
    }
    return b;
}

Bounds trailBounds(const TrailRenderer& t) {
    Bounds b = Bounds::none();
    for (const auto& p : t.points()) b.include(p.position);
    if (!b.empty()) {
        const float w = std::max(t.startWidth, t.endWidth);
        b.min -= glm::vec3(w);
        b.max += glm::vec3(w);
    }
    return b;
}

Bounds textBounds(const TextMesh& t) {
    // Generous: every glyph is at most one line height wide.
    const glm::vec3 at = t.gameObject().transform().position();
    const glm::vec3 s = t.gameObject().transform().lossyScale();
    // Reaches the full text length each way from the object's position, whatever the alignment or
    // rotation: 5 characters of size 0.5 at scale 2 give 5 units. Empty text counts as one
    // character.
    const float extent = t.characterSize * static_cast<float>(std::max<std::size_t>(1, t.text().size())) *
                         std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    return Bounds{at - glm::vec3(extent), at + glm::vec3(extent)};
}

} // namespace

RenderSystem& RenderSystem::get() {
    // The lambda runs once, on the first call, so the system is registered with the world a single
    // time.
    static RenderSystem* instance = [] {
        static RenderSystem system;
        World::get().addSystem(&system);
        // Its list of rendered objects must never outlive them, even while it sits out of the loop.
        World::get().watchDestruction(&system);
        return &system;
    }();
    return *instance;
}

void RenderSystem::setRenderer(std::unique_ptr<Renderer> renderer) { renderer_ = std::move(renderer); }

void RenderSystem::setOffscreenFactory(std::function<std::unique_ptr<Renderer>(std::string&)> factory) {
    offscreenFactory_ = std::move(factory);
    // A new factory deserves a new try, even if the previous one failed.
    offscreenFailed_ = false;
}

float RenderSystem::nearClipOf(const Camera& cam) { return std::max(0.01f, cam.nearClipPlane); }

// Far stays beyond near, even with swapped or equal settings, because the projection divides by
// their difference.
float RenderSystem::farClipOf(const Camera& cam) { return std::max(nearClipOf(cam) + 0.01f, cam.farClipPlane); }

glm::mat4 RenderSystem::projectionFor(const Camera& cam, float aspect) {
    const float nearClip = nearClipOf(cam);
    const float farClip = farClipOf(cam);
    // A field of view of 0 or 180 degrees has no usable tangent, hence the clamp.
    return glm::perspective(glm::radians(std::clamp(cam.fieldOfView, 1.f, 179.f)), aspect, nearClip, farClip);
}

float RenderSystem::aspectOf(int width, int height) {
    // A screen with no width or height counts as one pixel there, which avoids a division by zero.
    return static_cast<float>(std::max(1, width)) / static_cast<float>(std::max(1, height));
}

std::vector<CameraFrame> RenderSystem::cameraFrames(int width, int height) const {
    std::vector<CameraFrame> cameras;
    const float aspect = aspectOf(width, height);
    for (Camera* cam : Camera::allCameras()) {
        if (!cam || !cam->isActiveAndEnabled()) continue;
        CameraFrame cf;
        cf.camera = cam;
        cf.view = cam->viewMatrix();
        cf.projection = projectionFor(*cam, aspect);
        cf.position = cam->gameObject().transform().position();
        cf.frustum = Frustum(cf.projection * cf.view);
        const AntiAliasing* aa = cam->gameObject().getComponent<AntiAliasing>();
        cf.antiAliased = aa && aa->isActiveAndEnabled();
        cf.background = cam->backgroundColour;
        cf.farClip = farClipOf(*cam);
        cameras.push_back(cf);
    }
    // Cameras of equal depth keep their listed order. The last one after sorting is what collect()
    // treats as the main camera.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const CameraFrame& a, const CameraFrame& b) { return a.camera->depth < b.camera->depth; });
    return cameras;
}

void RenderSystem::viewVolumes(int width, int height) {
    // Only the volumes: which camera sees a box does not matter, nor in what order they are asked.
    views_.clear();
    const float aspect = aspectOf(width, height);
    for (Camera* cam : Camera::allCameras()) {
        if (cam && cam->isActiveAndEnabled()) views_.emplace_back(projectionFor(*cam, aspect) * cam->viewMatrix());
    }
}

SceneFrame RenderSystem::collect(int width, int height) const {
    SceneFrame frame;
    // Has to come before the lists are read below.
    DrawRegistry::get().settle();
    gather(DrawKind::Mesh, frame.meshes);
    gather(DrawKind::Batch, frame.batches);
    gather(DrawKind::Particles, frame.particles);
    gather(DrawKind::Trail, frame.trails);
    gather(DrawKind::Text, frame.texts);
    std::vector<const Light*> lights;
    gather(DrawKind::Light, lights);
    for (const auto& e : DrawRegistry::get().list(DrawKind::Canvas)) {
        auto* c = static_cast<Canvas*>(e.component);
        if (drawn(e) && rootCanvas(*c)) frame.canvases.push_back(c);
    }
    std::stable_sort(frame.canvases.begin(), frame.canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    frame.cameras = cameraFrames(width, height);

    // The strongest directional light is the sun; the point lights nearest the main camera fill in.
    const Light* sun = nullptr;
    for (const Light* l : lights) {
        // The strict comparison lets the first of equally strong lights win.
        if (l->type == LightType::Directional && (!sun || l->intensity > sun->intensity)) sun = l;
    }
    // An enabled environment sun replaces the scene's light altogether; with neither, the frame
    // keeps its default black sun.
    if (const SunSettings& env = RenderSettings::sun(); env.enabled) {
        frame.sun.direction = glm::length(env.direction) > 0.f ? glm::normalize(env.direction) : glm::vec3(0.f, -1.f, 0.f);
        frame.sun.colour = env.colour;
    } else if (sun) {
        frame.sun.direction = glm::normalize(sun->gameObject().transform().forward());
        frame.sun.colour = sun->colour * sun->intensity;
    }
    // The camera with the highest depth is the main one; with no cameras, distances are measured
    // from the origin.
    const glm::vec3 eye = frame.cameras.empty() ? glm::vec3(0.f) : frame.cameras.back().position;
    std::vector<PointLightFrame> points;
    for (const Light* l : lights) {
        if (l->type != LightType::Point || l->intensity <= 0.f) continue;
        points.push_back({l->gameObject().transform().position(), l->colour * l->intensity, std::max(0.01f, l->range)});
    }
    std::stable_sort(points.begin(), points.end(), [&](const PointLightFrame& a, const PointLightFrame& b) {
        // Ranks by the distance to the edge of a light's reach, not to its centre: a light 30 away
        // with range 25 scores 5 and goes before one 10 away with range 2, which scores 8.
        return glm::distance(a.position, eye) - a.range < glm::distance(b.position, eye) - b.range;
    });
    if (points.size() > SceneFrame::kMaxPointLights) points.resize(SceneFrame::kMaxPointLights);
    frame.pointLights = std::move(points);
    return frame;
}

void RenderSystem::markRendered(GameObject& object) {
    // An object already marked has its parents marked too.
    for (GameObject* o = &object; o && o->renderedPass_ != pass_; o = o->parentObject()) {
        o->renderedPass_ = pass_;
        // The index into renderedNow_ stays right after updateVisibility() swaps that list into
        // rendered_, which lets objectDestroyed() find the slot without a search.
        o->renderedSlot_ = static_cast<std::int32_t>(renderedNow_.size());
        renderedNow_.push_back(o);
    }
}

bool RenderSystem::inView(const Bounds& box) const {
    for (const Frustum& f : views_) {
        if (f.intersects(box)) return true;
    }
    return false;
}

void RenderSystem::found(DrawRegistry::Entry& e, bool visible) {
    // Only a switch made while a scene or clone was being built leaves an entry on an inactive
    // object, and that one is not drawn.
    if (visible && !e.object->activeInHierarchy()) return;
    // Writes the entry's flag and its slot's copy together, and only on a change, so the two
    // agree.
    if (visible != e.visible) e.visible = e.slot->visible = visible;
    if (visible && e.object->renderedPass_ != pass_) markRendered(*e.object);
}

// Kind by kind, each in the walk's order: the order objects are found in is the order they are
// told in when they are lost.
template <class T, class SeenIn>
void RenderSystem::findVisible(DrawKind kind, SeenIn&& seenIn) {
    // A reference, not a copy: the tests may update an entry, as the mesh test does by passing
    // e.world on.
    std::vector<DrawRegistry::Entry>& list = DrawRegistry::get().entries(kind);
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The entries are flat but what they point at is not: ask for it a few entries ahead.
        if (i + 4 < n) {
            __builtin_prefetch(list[i + 4].component);
            __builtin_prefetch(&list[i + 4].object->transform());
        }
        DrawRegistry::Entry& e = list[i];
        found(e, seenIn(*static_cast<const T*>(e.component), e));
    }
}

void RenderSystem::updateVisibility() {
    // Moving the number on makes every earlier mark stale at once.
    ++pass_;
    renderedNow_.clear();
    findVisible<MeshRenderer>(DrawKind::Mesh, [&](const MeshRenderer& r, DrawRegistry::Entry& e) {
        // A renderer without a mesh is never visible, and the null test must come before its
        // bounds are asked for.
        return r.mesh && inView(r.worldBoundsIn(e.world, e.object->transform()));
    });
    findVisible<ParticleEmitter>(DrawKind::Particles,
                                 [&](const ParticleEmitter& p, DrawRegistry::Entry&) { return inView(particleBounds(p)); });
    findVisible<TrailRenderer>(DrawKind::Trail,
                               [&](const TrailRenderer& t, DrawRegistry::Entry&) { return inView(trailBounds(t)); });
    findVisible<TextMesh>(DrawKind::Text, [&](const TextMesh& t, DrawRegistry::Entry&) {
        return !t.text().empty() && inView(textBounds(t));
    });

    // Held as Ref because a hook can destroy a behaviour that is still waiting its turn; its entry
    // then reads null.
    std::vector<Ref<Behaviour>> told;
    for (GameObject* g : rendered_) {
        // Skips slots emptied by destruction, objects found again in this pass, and objects
        // switched off, which are not told.
        if (!g || g->renderedPass_ == pass_ || !g->activeInHierarchy()) continue;
        for (Behaviour* b : g->getComponents<Behaviour>()) told.emplace_back(b);
    }
    // Done before any hook runs, so a hook that destroys an object reaches objectDestroyed() with
    // rendered_ and the slots already matching.
    rendered_.swap(renderedNow_);
    // After the bookkeeping: a hook may switch objects off or destroy them.
    for (const auto& r : told) {
        // Checked again here, since an earlier hook may have disabled or destroyed this behaviour.
        if (Behaviour* b = r.get(); b && b->isActiveAndEnabled()) b->onBecameInvisible();
    }
}

// Before the first pass nothing counts as rendered, whatever the object's mark holds.
bool RenderSystem::rendered(const GameObject& object) const { return object.renderedPass_ == pass_ && pass_ > 0; }

void RenderSystem::objectDestroyed(GameObject& object) {
    // An object with an older mark is not in rendered_, so there is no slot to empty.
    if (object.renderedPass_ != pass_) return;
    const auto slot = static_cast<std::size_t>(object.renderedSlot_);
    // The slot is compared as well as the mark because onReset() empties the list while the
    // objects keep their marks. It is set to null, not erased, so the other objects' slot numbers
    // stay valid.
    if (slot < rendered_.size() && rendered_[slot] == &object) rendered_[slot] = nullptr;
}

void RenderSystem::render() {
    // Particles move first, so the visibility pass tests the positions that will be drawn.
    simulateParticles(Time::deltaTime());
    findRendered(Screen::width(), Screen::height());
    draw();
}

void RenderSystem::simulateParticles(float dt) {
    DrawRegistry::get().settle();
    for (const auto& e : DrawRegistry::get().list(DrawKind::Particles)) {
        if (drawn(e)) static_cast<ParticleEmitter*>(e.component)->simulate(dt);
    }
}

void RenderSystem::findRendered(int width, int height) {
    DrawRegistry::get().settle();
    // The volumes must be rebuilt before the pass, as inView() reads them for each box.
    viewVolumes(width, height);
    updateVisibility();
}

void RenderSystem::draw() {
    const int w = Screen::width();
    const int h = Screen::height();
    // Without a back end only the drawing is skipped: the frame is still counted and requested
    // pictures are still attempted.
    if (renderer_) {
        // The hooks may have switched objects off: draw what is left.
        SceneFrame fresh = collect(w, h);
        renderer_->draw(fresh, w, h);
    }
    ++framesDrawn_;
    std::vector<PendingCapture> due;
    // Taking the list first means that a request added during the writing waits for the next draw
    // and cannot disturb this loop.
    due.swap(captures_);
    for (const auto& c : due) {
        std::string error;
        if (!writeCapture(c.path, c.superSize, error)) Log::warning("Screenshot " + c.path + " not written: " + error);
    }
}

Renderer* RenderSystem::pictureRenderer(std::string& error) {
    // Prefers the window's back end, then an offscreen one made earlier, and only then calls the
    // factory.
    if (renderer_) return renderer_.get();
    if (offscreen_) return offscreen_.get();
    if (offscreenFailed_ || !offscreenFactory_) {
        error = offscreenFailed_ ? offscreenError_ : "this run has no OpenGL to draw a picture with";
        return nullptr;
    }
    offscreen_ = offscreenFactory_(error);
    if (!offscreen_) {
        // The failure and its reason are remembered, so later pictures get the same answer without
        // another attempt or another log line.
        offscreenFailed_ = true;
        offscreenError_ = error;
        Log::warning("No picture can be drawn in this run: " + error);
        return nullptr;
    }
    return offscreen_.get();
}

bool RenderSystem::capture(int superSize, Picture& out, std::string& error) {
    // Limits the factor before it is multiplied with the screen's size.
    if (superSize < 1 || superSize > 16) {
        error = "a picture can be 1 to 16 times the screen's size, not " + std::to_string(superSize);
        return false;
    }
    const int width = Screen::width() * superSize;
    const int height = Screen::height() * superSize;
    // Either side can be the one refused: a 1920 x 1080 screen passes at 8 times (15360 x 8640)
    // but not at 9 (17280 wide).
    if (width > 16384 || height > 16384) {
        error = "a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels is too large";
        return false;
    }
    Renderer* r = pictureRenderer(error);
    if (!r) return false;
    // Layout follows the screen's size, so the enlarged picture is laid out at its own size and
    // everything in it grows alike.
    const int screenW = Screen::width(), screenH = Screen::height();
    // Must precede collect() and last through the drawing; the old size is put back whether or not
    // the capture succeeded.
    Screen::setSize(width, height);
    const SceneFrame frame = collect(width, height);
    const bool ok = r->capture(frame, width, height, out, error);
    Screen::setSize(screenW, screenH);
    return ok;
}

void RenderSystem::requestCapture(const std::string& path, int superSize) { captures_.push_back({path, superSize}); }

bool RenderSystem::writeCapture(const std::string& path, int superSize, std::string& error) {
    Picture picture;
    if (!capture(superSize, picture, error)) return false;
    return writePng(picture, path, error);
}

void RenderSystem::shutdown() {
    renderer_.reset();
    offscreen_.reset();
    // Without the factory, a later capture reports an error instead of making a new back end.
    offscreenFactory_ = nullptr;
}

void RenderSystem::onReset() {
    // Requests still waiting are dropped, and the lists are emptied because they hold plain
    // pointers to objects. The back ends and pass_ are left as they are.
    captures_.clear();
    rendered_.clear();
    renderedNow_.clear();
    framesDrawn_ = 0;
}

} // namespace rw
