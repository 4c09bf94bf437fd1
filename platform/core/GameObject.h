#pragma once
// A named, tagged scene object with an active flag, a transform and components. Objects own their
// children; a scene owns its root objects.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace rw {

class Scene;
class Template;

class GameObject : public Object {
public:
    explicit GameObject(std::string name);
    ~GameObject() override;

    // Creates an object in the scene being built, or in the active scene; under parent when given.
    static GameObject* create(const std::string& name, GameObject* parent = nullptr);

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(const std::string& t) const { return tag_ == t; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parentObject() const { return parent_; }
    void setParentObject(GameObject* newParent, bool worldPositionStays = true);
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    Scene* scene() const { return scene_; }
    std::size_t siblingIndex() const;
    // Moves this object among its siblings; an index past the end makes it the last.
    void setSiblingIndex(std::size_t index);
    // Names from the root joined by "/".
    std::string path() const;

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t) out.push_back(t);
        }
        return out;
    }
    // Depth first, this object first; includeInactive also looks into inactive objects.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (const auto& ch : children_) {
            if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_) {
            if (T* t = g->getComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Sends a named operation to every behaviour of this object and its descendants that has it.
    void broadcastMessage(const std::string& operation, const std::string& arg = "");
    // The same, on this object's behaviours only.
    void sendMessage(const std::string& operation, const std::string& arg = "");

    // Lookups over every loaded scene; they see active objects only.
    static GameObject* find(const std::string& name);
    static GameObject* findWithTag(const std::string& tag);
    static std::vector<GameObject*> findGameObjectsWithTag(const std::string& tag);

    bool destroyQueued() const { return destroyQueued_; }

    // True when a walk from the roots meets a before b: scenes in the order they were made, then
    // depth first, parents before children, siblings in order.
    static bool hierarchyBefore(const GameObject& a, const GameObject& b);

private:
    friend class World;
    friend class Scene;
    friend class RenderSystem;
    // Takes the place after every sibling there is now (a new object, a new parent, a new scene).
    void takeLastPlace();
    void attach(std::unique_ptr<Component> c);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : getComponents<T>()) out.push_back(t);
        for (const auto& ch : children_) ch->collectInChildren<T>(out, includeInactive);
    }
    void setSceneRecursive(Scene* s);
    void refreshHierarchyFlag();

    // What a frame's passes read of every drawn object comes first, close together: the active
    // flags, the render system's marks, the parent its walk goes on to and the transform's version.
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool destroyQueued_ = false;
    // The render system's: the last visibility pass that counted this object as rendered, and its
    // place in that pass's list.
    std::int32_t renderedSlot_ = -1;
    long renderedPass_ = -1;
    GameObject* parent_ = nullptr;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // Orders siblings without searching their list: larger is later.
    std::uint64_t siblingKey_ = 0;
};

// Clones a template at its own stored pose, or at the given one; under parent when given.
GameObject* instantiate(const Template& recipe, GameObject* parent = nullptr);
GameObject* instantiate(const Template& recipe, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent = nullptr);
// Destruction happens at the end of the frame, or once the delay in scaled seconds has passed.
void destroy(GameObject* object, float delay = 0.f);
void destroy(Component* component, float delay = 0.f);
// Moves a root object to the scene of objects kept across loads.
void dontDestroyOnLoad(GameObject* object);

} // namespace rw
