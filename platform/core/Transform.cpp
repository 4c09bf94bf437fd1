/*
 * Derives world position, rotation and scale from local values, and only when they are read. A
 * setter stores the new local value and, if its bits changed, marks this transform and those below
 * it as out of date. The next world read brings the ancestors up to date first, then this
 * transform. The world-space setters convert their argument into the parent's space and end in the
 * local setters, so they share that path.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstring>
#include <string>

namespace rw {

glm::quat eulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Must be unit length, because setLocalEulerAngles stores this result without normalising it.
    return glm::normalize(qy * qx * qz);
}

// fmod keeps the sign, so -90 stays -90 and becomes 270 after the addition. The last step catches
// a tiny negative such as -0.000001, which rounds to exactly 360 when 360 is added, and turns it
// into 0.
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
    // Beyond roughly 89.2 degrees of X, the Y and Z turns share nearly one axis and cannot be told
    // apart. X snaps to 90 or -90 (returned as 270), Z becomes 0 and Y carries the whole remaining
    // turn.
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

namespace {

std::uint64_t lastWorldVersion = 0;

// Stores v and says whether anything changed, bit for bit: writing what is held leaves the world
// values, and every cache built on them, as they are.
template <class T>
bool store(T& field, const T& v) {
    // Comparing bits means that 0 written over -0 counts as a change, while a NaN with the same
    // bits does not.
    if (std::memcmp(&field, &v, sizeof(T)) == 0) return false;
    field = v;
    return true;
}

} // namespace

void Transform::setLocalPosition(const glm::vec3& p) {
    if (store(localPosition_, p)) invalidate();
}

void Transform::setLocalRotation(const glm::quat& r) {
    if (store(localRotation_, glm::normalize(r))) invalidate();
}

void Transform::setLocalScale(const glm::vec3& s) {
    if (store(localScale_, s)) invalidate();
}

glm::vec3 Transform::localEulerAngles() const { return quatToEuler(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& d) {
    // Already unit length: normalising again could move the last bit.
    if (store(localRotation_, eulerToQuat(d))) invalidate();
}

void Transform::invalidate() {
    // Relies on refresh clearing a parent's flag before its child's. Ten writes with no read
    // between them walk the subtree once.
    if (dirty_) return; // everything below is out of date already
    dirty_ = true;
    for (const auto& c : owner_.children()) c->transform().invalidate();
}

void Transform::refresh() const {
    // The same sums, in the same order, as working each value out from the root every time.
    const glm::mat4 local = glm::translate(glm::mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                            glm::scale(glm::mat4(1.f), localScale_);
    if (const Transform* p = parent()) {
        // Must come before the parent's cached fields are read below. The recursion stops at the
        // first ancestor that is up to date.
        p->fresh();
        world_ = p->world_ * local;
        worldPosition_ = glm::vec3(p->world_ * glm::vec4(localPosition_, 1.f));
        worldRotation_ = glm::normalize(p->worldRotation_ * localRotation_);
        // A product per axis that ignores rotation. Under a parent scaled (2, 1, 1), a child
        // turned 90 degrees about Z still reports (2, 1, 1), although world_ stretches its Y axis.
        worldScale_ = p->worldScale_ * localScale_;
    } else {
        world_ = local;
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    // Numbered on recalculation, not on writing, so several writes between two reads cost one
    // number. Counting starts at 1, so 0 is never handed out.
    worldVersion_ = ++lastWorldVersion;
    dirty_ = false;
}

glm::mat4 Transform::localToWorld() const { return fresh().world_; }

// Inverted anew on each call. A zero scale on any axis, here or above, leaves the matrix without
// an inverse.
glm::mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

glm::vec3 Transform::position() const { return fresh().worldPosition_; }

glm::quat Transform::rotation() const { return fresh().worldRotation_; }

glm::vec3 Transform::lossyScale() const { return fresh().worldScale_; }

void Transform::setPosition(const glm::vec3& pos) {
    Transform* p = parent();
    // With an unrotated parent at (10, 0, 0) scaled by 2, world (14, 0, 0) is stored as local (2,
    // 0, 0).
    setLocalPosition(p ? p->inverseTransformPoint(pos) : pos);
}

void Transform::setRotation(const glm::quat& r) {
    Transform* p = parent();
    setLocalRotation(p ? glm::inverse(p->rotation()) * r : r);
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
        // The delta is turned but not scaled, so a step of 1 covers one world unit even under a
        // scaled parent.
        setPosition(position() + rotation() * delta);
    }
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat q = eulerToQuat(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        setLocalRotation(localRotation_ * q);
    } else {
        setRotation(q * rotation());
    }
}

void Transform::rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    // The axis may have any length but zero. Turning 90 degrees about Y around the origin takes
    // (1, 0, 0) to (0, 0, -1).
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    const glm::vec3 f = glm::normalize(dir);
    glm::vec3 r = glm::cross(worldUp, f);
    // Looking along worldUp leaves no sideways direction, so world X stands in. With the default
    // worldUp, looking straight up gives an up vector of (0, 0, -1).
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

// Searches direct children only and returns the first match in sibling order, or null.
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

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent()) {
        if (t == &ancestor) return true;
    }
    return false;
}

} // namespace rw
