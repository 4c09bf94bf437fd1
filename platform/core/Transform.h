#pragma once
// Position, rotation and scale of a scene object relative to its parent; world values are derived.
// The world values are kept until this transform or one above it changes, and are then worked out
// again on the next read, parents first, so a frame computes each world matrix at most once however
// often it is read.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

namespace rw {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p);
    void setLocalRotation(const glm::quat& r);
    void setLocalScale(const glm::vec3& s);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& p);
    void setRotation(const glm::quat& r);
    glm::vec3 eulerAngles() const; // degrees, each in [0, 360)
    void setEulerAngles(const glm::vec3& degrees);

    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    void translate(const glm::vec3& delta, Space space = Space::Self);
    void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void lookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    Transform* parent() const;
    // Keeps the world pose when worldPositionStays is true, otherwise keeps the local values.
    void setParent(Transform* newParent, bool worldPositionStays = true);
    std::size_t childCount() const;
    Transform* child(std::size_t index) const;
    Transform* find(const std::string& childName) const;
    Transform* root() const;
    // Order among siblings; drawing and pointer picking follow it (last is on top).
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    bool isChildOf(const Transform& ancestor) const;

    // Changes whenever the world pose may have changed: a new local value here or on any ancestor,
    // or a new parent. Writing a value equal to the one held changes nothing. A number once handed
    // out is never handed out again, by this transform or any other, so a stored one never matches
    // a transform made later. Reading it costs a flag test, plus the world pose's update when the
    // pose changed since the last read.
    std::uint64_t worldVersion() const { return fresh().worldVersion_; }

private:
    friend class GameObject;
    // The world values of this transform and everything below it need working out again.
    void invalidate();
    // Works out the world values, parents first; only called when they are out of date.
    void refresh() const;
    const Transform& fresh() const {
        if (dirty_) refresh();
        return *this;
    }

    GameObject& owner_;
    // First, beside the owner: a read that finds nothing changed touches one cache line.
    mutable bool dirty_ = true;
    mutable std::uint64_t worldVersion_ = 0;
    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};

    // Derived from the local values and the parent's; valid while dirty_ is false. When a transform
    // is dirty, so is everything below it.
    mutable glm::mat4 world_{1.f};
    mutable glm::quat worldRotation_{1.f, 0.f, 0.f, 0.f};
    mutable glm::vec3 worldPosition_{0.f};
    mutable glm::vec3 worldScale_{1.f};
};

// Degrees in, quaternion out, applied in the order Z, then X, then Y (the usual game-engine order).
glm::quat eulerToQuat(const glm::vec3& degrees);
glm::vec3 quatToEuler(const glm::quat& q);

} // namespace rw
