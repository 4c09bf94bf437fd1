#pragma once
// A component lives on one scene object. Engine components (colliders, sources, widgets) and game
// behaviours share this lifecycle: created, enabled, disabled, destroyed.
#include "platform/core/Ref.h"

#include <string>

namespace rw {

class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, awake and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return enabledState_; }

    // A game behaviour (the frame loop's lists hold those), told without a cast.
    bool isBehaviour() const { return behaviour_; }

    // The class name the state snapshot lists.
    virtual const char* className() const = 0;

    // Lifecycle hooks. Engine components use them to join and leave their system.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

protected:
    Component() = default;
    explicit Component(bool behaviour) : behaviour_(behaviour) {}

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledState_ = false; // last state reported through onEnable/onDisable
    bool destroyQueued_ = false;
    bool behaviour_ = false;
};

} // namespace rw

// Declares the class name used in snapshots and diagnostics.
#define RW_COMPONENT(Name) \
    const char* className() const override { return #Name; }
