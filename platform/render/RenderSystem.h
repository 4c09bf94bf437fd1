#pragma once
// Once a frame, after the late updates: moves particles on, works out what each camera sees, tells
// behaviours whose objects no camera renders any more (onBecameInvisible), and hands the frame to
// the drawing back end. Everything but the drawing runs the same with no back end at all, so a
// headless run plays the same game as a window.
//
// An object counts as rendered while an enabled renderer on it, or on any object below it, lies in
// some enabled camera's view volume: a zombie built from several parts is seen while any part is.
// When an object that was rendered at the last frame is not any more, the enabled behaviours on it
// get onBecameInvisible once. Objects that were never seen never get it.
//
// The drawables come from the registry (DrawRegistry.h), not from a walk over the scene tree; the
// registry keeps them in the walk's order, so everything that follows that order (drawing, the
// sun, the order of the hooks) stays as it was.
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/render/DrawRegistry.h"
#include "platform/render/Frustum.h"
#include "platform/render/Renderer.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rw {

class Camera;
class Canvas;
class GameObject;
class Light;
class MeshRenderer;
class ParticleEmitter;
class StaticBatch;
class TextMesh;
class TrailRenderer;

struct CameraFrame {
    Camera* camera = nullptr;
    glm::mat4 view{1.f};
    glm::mat4 projection{1.f};
    glm::vec3 position{0.f};
    Frustum frustum;
    bool antiAliased = false;
    glm::vec4 background{0.f, 0.f, 0.f, 1.f};
    float farClip = 1000.f;
};

struct DirectionalLightFrame {
    glm::vec3 direction{0.f, -1.f, 0.f}; // the way the light travels
    glm::vec3 colour{0.f};
};

struct PointLightFrame {
    glm::vec3 position{0.f};
    glm::vec3 colour{0.f};
    float range = 10.f;
};

// What is on screen this instant. The pointers are valid until the world next changes: build one,
// use it, drop it.
struct SceneFrame {
    std::vector<CameraFrame> cameras; // by depth, lowest first
    std::vector<MeshRenderer*> meshes;
    std::vector<StaticBatch*> batches;
    std::vector<ParticleEmitter*> particles;
    std::vector<TrailRenderer*> trails;
    std::vector<TextMesh*> texts;
    std::vector<Canvas*> canvases; // root canvases in drawing order
    DirectionalLightFrame sun;
    std::vector<PointLightFrame> pointLights; // the nearest few to the main camera
    static constexpr std::size_t kMaxPointLights = 4;
};

class RenderSystem : public System {
public:
    // Joins the frame loop on first use, like the sound service.
    static RenderSystem& get();

    // The back end survives a fresh launch, like the window it draws into. Null: draw nothing.
    void setRenderer(std::unique_ptr<Renderer> renderer);
    Renderer* renderer() const { return renderer_.get(); }
    // The GL back end for offscreen pictures when there is no window; made on first need.
    void setOffscreenFactory(std::function<std::unique_ptr<Renderer>(std::string& error)> factory);

    // Everything drawable now, with cameras placed for a picture of width × height.
    SceneFrame collect(int width, int height) const;

    // Draws the world as it is now into a picture of the screen's size times superSize each way;
    // false with the reason when nothing can draw.
    bool capture(int superSize, Picture& out, std::string& error);
    // Writes a PNG of this frame once it has been drawn (at the end of the drawing step); a failure
    // is a log line.
    void requestCapture(const std::string& path, int superSize);
    // Draws now and writes the PNG; false with the reason.
    bool writeCapture(const std::string& path, int superSize, std::string& error);

    // The drawing step, in its three parts: particles move on, the visibility pass (the view
    // volumes, what lies in them, and the hooks of what no longer does), then the back end draws
    // and the pictures asked for are written.
    void render() override;
    void simulateParticles(float dt);
    void findRendered(int width, int height);
    void draw();
    void onReset() override;
    void objectDestroyed(GameObject& object) override;

    // Lets go of the back ends while their GL contexts still exist (at exit).
    void shutdown();

    long framesDrawn() const { return framesDrawn_; }
    // Whether the object counted as rendered at the last frame.
    bool rendered(const GameObject& object) const;

private:
    RenderSystem() = default;
    static float nearClipOf(const Camera& camera);
    static float farClipOf(const Camera& camera);
    static glm::mat4 projectionFor(const Camera& camera, float aspect);
    static float aspectOf(int width, int height);
    std::vector<CameraFrame> cameraFrames(int width, int height) const;
    // The visibility pass: every enabled camera's view volume, then what lies in them.
    void viewVolumes(int width, int height);
    void updateVisibility();
    template <class T, class SeenIn>
    void findVisible(DrawKind kind, SeenIn&& seenIn);
    void found(DrawRegistry::Entry& entry, bool visible);
    bool inView(const Bounds& box) const;
    void markRendered(GameObject& object);
    Renderer* pictureRenderer(std::string& error);

    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Renderer> offscreen_;
    std::function<std::unique_ptr<Renderer>(std::string&)> offscreenFactory_;
    bool offscreenFailed_ = false;
    std::string offscreenError_;
    struct PendingCapture {
        std::string path;
        int superSize = 1;
    };
    std::vector<PendingCapture> captures_;
    std::vector<Frustum> views_; // of the visibility pass, kept to spare an allocation a frame
    // The objects counted as rendered at the last visibility pass, in the order they were found;
    // a slot reads null once its object is destroyed. The next pass tells those it no longer finds.
    std::vector<GameObject*> rendered_;
    std::vector<GameObject*> renderedNow_;
    long pass_ = 0; // never restarts, so a mark from before a fresh launch never matches
    long framesDrawn_ = 0;
};

} // namespace rw
