#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <string>

namespace rw {

glm::quat eulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

static float wrapDegrees(float d) {
    d = std::fmod(d, 360.f);
    if (d < 0) d += 360.f;
    if (d >= 360.f) d -= 360.f;
    return d;
}

glm::vec3 quatToEuler(const glm::quat& qIn) {
    // Inverse of Y * X * Z: rotation matrix columns give the angles.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    const float sx = -m[2][1];
    float x, y, z;
    if (std::fabs(sx) > 0.9999f) {
        x = std::copysign(glm::half_pi<float>(), sx);
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    } else {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

glm::vec3 Transform::localEulerAngles() const { return quatToEuler(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& d) { localRotation_ = eulerToQuat(d); }

glm::mat4 Transform::localToWorld() const {
    glm::mat4 m = glm::translate(glm::mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(glm::mat4(1.f), localScale_);
    if (Transform* p = parent()) m = p->localToWorld() * m;
    return m;
}

glm::mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

glm::vec3 Transform::position() const {
    Transform* p = parent();
    if (!p) return localPosition_;
    return p->transformPoint(localPosition_);
}

glm::quat Transform::rotation() const {
    Transform* p = parent();
    if (!p) return localRotation_;
    return glm::normalize(p->rotation() * localRotation_);
}

glm::vec3 Transform::lossyScale() const {
    Transform* p = parent();
    if (!p) return localScale_;
    return p->lossyScale() * localScale_;
}

void Transform::setPosition(const glm::vec3& pos) {
    Transform* p = parent();
    localPosition_ = p ? p->inverseTransformPoint(pos) : pos;
}

void Transform::setRotation(const glm::quat& r) {
    Transform* p = parent();
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * r : r);
}

glm::vec3 Transform::eulerAngles() const { return quatToEuler(rotation()); }
void Transform::setEulerAngles(const glm::vec3& d) { setRotation(eulerToQuat(d)); }

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocal() * glm::vec4(world, 1.f));
}

glm::vec3 Transform::transformDirection(const glm::vec3& local) const { return rotation() * local; }

void Transform::translate(const glm::vec3& delta, Space space) {
    if (space == Space::World) {
        setPosition(position() + delta);
    } else {
        setPosition(position() + rotation() * delta);
    }
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat q = eulerToQuat(eulerDegrees);
    if (space == Space::Self) {
        localRotation_ = glm::normalize(localRotation_ * q);
    } else {
        setRotation(q * rotation());
    }
}

void Transform::rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    const glm::vec3 f = glm::normalize(dir);
    glm::vec3 r = glm::cross(worldUp, f);
    if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    setRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

Transform* Transform::parent() const {
    GameObject* p = owner_.parentObject();
    return p ? &p->transform() : nullptr;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    owner_.setParentObject(newParent ? &newParent->gameObject() : nullptr, worldPositionStays);
}

std::size_t Transform::childCount() const { return owner_.children().size(); }

Transform* Transform::child(std::size_t index) const {
    const auto& c = owner_.children();
    return index < c.size() ? &c[index]->transform() : nullptr;
}

Transform* Transform::find(const std::string& childName) const {
    for (const auto& c : owner_.children()) {
        if (c->name() == childName) return &c->transform();
    }
    return nullptr;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

std::size_t Transform::siblingIndex() const { return owner_.siblingIndex(); }
void Transform::setSiblingIndex(std::size_t index) { owner_.setSiblingIndex(index); }
void Transform::setAsLastSibling() { owner_.setSiblingIndex(static_cast<std::size_t>(-1)); }

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent()) {
        if (t == &ancestor) return true;
    }
    return false;
}

} // namespace rw
