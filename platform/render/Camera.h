#pragma once
// A camera as data: a perspective projection placed by its object's transform. The renderer draws
// through the enabled ones; game code asks for the main camera and for rays through screen points.
#include "platform/core/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace rw {

struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f}; // unit length
    glm::vec3 point(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    RW_COMPONENT(Camera)

    float fieldOfView = 60.f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    // Drawn in ascending order; the highest depth is on top.
    float depth = 0.f;
    glm::vec4 backgroundColour{0.19f, 0.30f, 0.47f, 1.f};

    // The enabled camera on an object tagged "MainCamera"; otherwise the first enabled camera; null
    // when there is none.
    static Camera* main();
    // Every enabled camera, in the order they were enabled.
    static std::vector<Camera*> allCameras();

    // Width over height of the screen.
    float aspect() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewMatrix() const; // world to camera, looking along the object's +z
    // A ray from the near plane through a screen pixel (origin bottom left).
    Ray screenPointToRay(const glm::vec2& pixel) const;
    // Screen pixel (x, y) and distance in front of the camera (z); z < 0 lies behind it.
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
};

} // namespace rw
