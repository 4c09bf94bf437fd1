#pragma once
// A trail as data: while it is enabled and emitting, it leaves a point behind each frame its object
// has moved far enough, and forgets each point `time` seconds after it was laid. A renderer draws
// the strip through points() with the widths and material given here.
#include "platform/core/Behaviour.h"
#include "platform/render/DrawRegistry.h"
#include "platform/render/Material.h"

#include <glm/glm.hpp>

#include <deque>

namespace rw {

class TrailRenderer : public Behaviour {
public:
    RW_COMPONENT(TrailRenderer)

    struct Point {
        glm::vec3 position{0.f};
        float time = 0.f; // scaled seconds since launch when it was laid
    };

    bool emitting = true;
    float time = 5.f;              // seconds a point lives
    float startWidth = 0.3f;       // at the newest point
    float endWidth = 0.3f;         // at the oldest point
    float minVertexDistance = 0.1f;
    // Its own material (a value), so fading one trail never fades another; alpha is the opacity.
    Material material = Material::transparentColour(glm::vec4(1.f));

    const std::deque<Point>& points() const { return points_; }
    void clear() { points_.clear(); }

    void lateUpdate() override;
    void onEnable() override;
    void onDisable() override;

private:
    std::deque<Point> points_;
    DrawSlot drawSlot_{DrawKind::Trail};
};

} // namespace rw
