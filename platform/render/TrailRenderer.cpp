/*
 * Keeps a trail's points oldest first: each late update drops expired points from the front, then
 * adds one at the back if the object has moved far enough.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/time/Time.h"

#include <glm/geometric.hpp>

namespace rw {

void TrailRenderer::onEnable() { DrawRegistry::get().join(*this, drawSlot_); }

void TrailRenderer::onDisable() { DrawRegistry::get().leave(drawSlot_); }

void TrailRenderer::lateUpdate() {
    const float now = Time::time();
    while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
    // Expiry comes first, so a trail that stopped emitting still shrinks away.
    if (!emitting) return;
    const glm::vec3 here = transform().position();
    if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance) {
        points_.push_back({here, now});
    }
}

} // namespace rw
