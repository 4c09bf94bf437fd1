/*
 * Tracks enabled cameras in one shared list and converts between world space and screen pixels.
 * The enable hook appends to the list and the disable and destroy hooks remove from it, so its
 * order is the order of enabling, which main and allCameras rely on. Both screen conversions use
 * the same projection and view matrices, so they stay inverse to each other.
 */
#include "platform/render/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace rw {
namespace {

// Weak, because a fresh launch drops every object without running disable hooks.
std::vector<Ref<Camera>>& enabledCameras() {
    static std::vector<Ref<Camera>> list;
    return list;
}

// Runs before each walk over the list, so the loops can dereference every entry without a null
// check.
void prune() {
    auto& list = enabledCameras();
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Camera>& c) { return !c; }), list.end());
}

void forget(const Camera* cam) {
    auto& list = enabledCameras();
    list.erase(std::remove_if(list.begin(), list.end(), [cam](const Ref<Camera>& c) { return !c || c == cam; }),
               list.end());
}

} // namespace

Camera* Camera::main() {
    prune();
    Camera* first = nullptr;
    for (const Ref<Camera>& c : enabledCameras()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject().compareTag("MainCamera")) return c.get();
        // Only remembered, because a tagged camera may still come later in the list.
        if (!first) first = c.get();
    }
    return first;
}

std::vector<Camera*> Camera::allCameras() {
    prune();
    std::vector<Camera*> out;
    for (const Ref<Camera>& c : enabledCameras()) {
        if (c->isActiveAndEnabled()) out.push_back(c.get());
    }
    return out;
}

float Camera::aspect() const {
    const glm::vec2 s = Screen::size();
    // A screen without height gives a square aspect instead of a division by zero.
    return s.y > 0.f ? s.x / s.y : 1.f;
}

glm::mat4 Camera::projectionMatrix() const {
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    // Keeps the far plane beyond the near one, since the projection divides by their difference.
    // With near 0.3 and far 0.1, far becomes 0.3003.
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    const float fov = std::clamp(fieldOfView, 1e-3f, 179.f);
    return glm::perspective(glm::radians(fov), aspect(), nearPlane, farPlane);
}

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    const glm::vec3 eye = t.position();
    // glm's look-at is right-handed: looking down +z it would put -x on the right of the screen.
    // The game's world has +x on the right of a camera looking forward, so the view is mirrored.
    return glm::scale(glm::mat4(1.f), glm::vec3(-1.f, 1.f, 1.f)) * glm::lookAt(eye, eye + t.forward(), t.up());
}

Ray Camera::screenPointToRay(const glm::vec2& pixel) const {
    const glm::vec2 s = Screen::size();
    // Maps pixels to -1..1 on both axes: on a screen 1920 wide, x = 480 gives 2 * 480 / 1920 - 1 =
    // -0.5.
    const glm::vec2 ndc{2.f * pixel.x / s.x - 1.f, 2.f * pixel.y / s.y - 1.f};
    const glm::mat4 inv = glm::inverse(projectionMatrix() * viewMatrix());
    // Depth -1 is the near plane and 1 the far plane in clip space. Unprojecting both gives two
    // world points on the pixel's line, once each is divided by its w.
    glm::vec4 nearPoint = inv * glm::vec4(ndc, -1.f, 1.f);
    glm::vec4 farPoint = inv * glm::vec4(ndc, 1.f, 1.f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    Ray r;
    r.origin = glm::vec3(nearPoint);
    const glm::vec3 d = glm::vec3(farPoint) - r.origin;
    const float len = glm::length(d);
    r.direction = len > 0.f ? d / len : transform().forward();
    return r;
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    const glm::vec2 s = Screen::size();
    const glm::vec4 clip = projectionMatrix() * viewMatrix() * glm::vec4(world, 1.f);
    // Measured along the view direction in world units, not taken from the projected depth, so it
    // is negative behind the camera.
    const float depthAlong = glm::dot(world - transform().position(), transform().forward());
    if (clip.w == 0.f) return {0.f, 0.f, depthAlong};
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    // Reverses the mapping in screenPointToRay: -0.5 on a 1920 wide screen gives 0.25 * 1920 =
    // 480. Behind the camera w is negative and the division flips x and y about the screen centre,
    // so check the sign of z before using them.
    return {(ndc.x + 1.f) * 0.5f * s.x, (ndc.y + 1.f) * 0.5f * s.y, depthAlong};
}

void Camera::onEnable() {
    // Removing any earlier entry first keeps a camera from being listed twice and puts it last in
    // the order.
    forget(this);
    enabledCameras().emplace_back(this);
}

void Camera::onDisable() { forget(this); }

void Camera::onDestroy() { forget(this); }

} // namespace rw
