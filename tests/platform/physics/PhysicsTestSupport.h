/*
 * Gives the physics tests a small kit for building scenes and a component that writes down what
 * happens in them. PhysicsTest creates objects, colliders, bodies and a ground slab, and steps()
 * advances the world by whole fixed steps. ContactLog sits on an object and keeps its contacts and
 * taps for the test to read afterwards, with an optional journal shared between objects and an
 * optional hook to act in mid-contact.
 */
#pragma once
#include "EngineTest.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/time/Time.h"

#include <functional>
#include <string>
#include <vector>

namespace rw::test {

// Records every contact and tap its object receives; a test may act inside a hook.
class ContactLog : public Behaviour {
public:
    RW_COMPONENT(ContactLog)
    std::vector<std::string>* journal = nullptr; // shared across objects, to see the order of hooks
    // References rather than plain pointers, since a recorded collider may be destroyed before the
    // test looks at it.
    std::vector<Ref<Collider>> triggers;
    std::vector<Collision> collisions;
    int taps = 0;
    // Runs for triggers and collisions alike, but not for taps.
    std::function<void()> onEnter;

    void onTriggerEnter(Collider& other) override {
        // Stored before note(), so that onEnter already finds this contact at the back of the
        // list.
        triggers.emplace_back(&other);
        note("trigger", other);
    }
    void onCollisionEnter(const Collision& c) override {
        collisions.push_back(c);
        note("collision", *c.collider);
    }
    void onMouseDown() override { ++taps; }

private:
    // Writes lines such as "Ground collision Ball", listener first. The hook comes last because it
    // may destroy either object, and both names must be read before that.
    void note(const char* kind, Collider& other) {
        if (journal) journal->push_back(gameObject().name() + " " + kind + " " + other.gameObject().name());
        if (onEnter) onEnter();
    }
};

class PhysicsTest : public EngineTest {
protected:
    // Frames of exactly one fixed step each.
    static void steps(int n) { frames(n, static_cast<double>(Time::kFixedStep)); }

    // The position is local to the parent if there is one, and in world space otherwise.
    static GameObject* object(const std::string& name, const glm::vec3& position, GameObject* parent = nullptr) {
        GameObject* g = GameObject::create(name, parent);
        if (parent) {
            g->transform().setLocalPosition(position);
        } else {
            g->transform().setPosition(position);
        }
        return g;
    }
    static BoxCollider* box(GameObject* g, const glm::vec3& size, bool trigger = false) {
        auto* c = g->addComponent<BoxCollider>();
        c->setSize(size);
        c->setIsTrigger(trigger);
        return c;
    }
    static SphereCollider* sphere(GameObject* g, float radius, bool trigger = false) {
        auto* c = g->addComponent<SphereCollider>();
        c->setRadius(radius);
        c->setIsTrigger(trigger);
        return c;
    }
    static Rigidbody* body(GameObject* g, bool kinematic = false, bool gravity = true) {
        auto* rb = g->addComponent<Rigidbody>();
        rb->setIsKinematic(kinematic);
        rb->setUseGravity(gravity);
        return rb;
    }
    // The journal is not owned: it must live as long as the object can still receive contacts.
    static ContactLog* log(GameObject* g, std::vector<std::string>* journal = nullptr) {
        auto* l = g->addComponent<ContactLog>();
        l->journal = journal;
        return l;
    }
    // A static slab whose top face is at y = 0.
    static GameObject* ground(const glm::vec3& size = {20.f, 1.f, 20.f}) {
        // The centre is half the thickness below zero, so the default 1 m slab sits at y = -0.5.
        GameObject* g = object("Ground", {0.f, -size.y / 2.f, 0.f});
        box(g, size);
        return g;
    }
};

} // namespace rw::test
