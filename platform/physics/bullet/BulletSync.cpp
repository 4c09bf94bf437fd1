// Transforms in, the step, poses out. Each sync touches only what changed since the last one: a
// transform whose world version is the one last seen has not moved, so its collider keeps its key
// and its body stays where Bullet has it.
#include "platform/physics/bullet/BulletWorld.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/bullet/BulletShapes.h"

#include <algorithm>

namespace rw::bullet {

namespace {

int depthOf(const GameObject& g) {
    int d = 0;
    for (const GameObject* p = g.parentObject(); p; p = p->parentObject()) ++d;
    return d;
}

std::uint64_t versionOf(const ColliderState& c) { return c.transform->worldVersion(); }

// Records the local poses from `object` up to (not including) `frame`; says whether they differ from
// those recorded before.
bool recordChain(const GameObject& object, const GameObject& frame, std::vector<LocalPose>& chain) {
    bool changed = false;
    std::size_t n = 0;
    for (const GameObject* g = &object; g && g != &frame; g = g->parentObject(), ++n) {
        const Transform& t = g->transform();
        const LocalPose p{t.localPosition(), t.localRotation(), t.localScale()};
        if (n == chain.size()) {
            chain.push_back(p);
            changed = true;
        } else if (!(chain[n] == p)) {
            chain[n] = p;
            changed = true;
        }
    }
    if (n != chain.size()) {
        chain.resize(n);
        changed = true;
    }
    return changed;
}

} // namespace

void BulletWorld::syncIfDirty() {
    if (dirty_) sync();
}

void BulletWorld::sync() {
    attachAll();
    for (auto& b : bodies_) syncBody(*b);
    for (auto& c : colliders_) {
        if (!c->body) syncStatic(*c);
    }
    dirty_ = false;
}

void BulletWorld::attachAll() {
    // Each collider and wheel belongs to the nearest body at or above it. That changes only when a
    // body joins or leaves, or when its transform's world version moves (a re-parenting moves it).
    for (auto& c : colliders_) {
        const std::uint64_t version = versionOf(*c);
        if (c->attachedVersion == version && c->attachedMembership == membership_) continue;
        c->attachedVersion = version;
        c->attachedMembership = membership_;
        BodyState* want = bodyAt(c->owner->gameObject());
        if (want != c->body) {
            detach(*c);
            attach(*c, want);
        }
    }
    for (auto& w : wheels_) {
        BodyState* want = bodyAt(w->owner->gameObject());
        if (want == w->body) continue;
        if (w->body) {
            std::erase(w->body->wheels, w.get());
            w->body->vehicleDirty = true;
        }
        w->body = want;
        w->index = -1;
        if (want) {
            want->wheels.push_back(w.get());
            want->vehicleDirty = true;
        }
    }
}

void BulletWorld::syncBody(BodyState& s) {
    const GameObject& g = s.transform->gameObject();
    for (ColliderState* c : s.colliders) {
        const std::uint64_t version = versionOf(*c);
        if (c->placed && !c->shapeDirty && version == c->keyedVersion) continue;
        // A collider's key depends on nothing but its settings, its scale and the local poses up to
        // the body's object and that one's scale (none at all on the body's own object).
        const glm::vec3 scale = c->transform->lossyScale();
        const glm::vec3 frameScale = s.transform->lossyScale();
        const bool chainMoved = recordChain(c->transform->gameObject(), g, c->keyedChain);
        const bool sameKey = c->placed && !c->shapeDirty && !chainMoved && scale == c->keyedScale &&
                             frameScale == c->keyedFrameScale;
        c->keyedVersion = version;
        c->keyedScale = scale;
        c->keyedFrameScale = frameScale;
        if (sameKey) continue;
        const ShapeKey k = keyOf(*c->owner, c->owner->shape(), &g);
        c->shapeDirty = false;
        if (!c->placed || !(k == c->key)) {
            c->key = k;
            s.shapeDirty = true;
        }
    }
    const bool rebuilt = s.shapeDirty;
    if (rebuilt) rebuildShape(s);

    const Transform& t = *s.transform;
    const std::uint64_t version = t.worldVersion();
    const bool unmoved = !rebuilt && !s.teleport && version == s.syncedVersion;
    if (!unmoved) {
        const glm::vec3 pos = t.position();
        const glm::quat rot = t.rotation();
        btRigidBody& b = *s.body;
        bool placed = false;
        if (s.kinematic) {
            // The step derives the body's velocity from where it was to where it is now.
            const btTransform com = centerOfMassTransform(s);
            b.setWorldTransform(com);
            if (s.teleport) b.setInterpolationWorldTransform(com);
            placed = true;
        } else if (s.teleport || pos != s.syncedPosition || rot != s.syncedRotation) {
            b.setCenterOfMassTransform(centerOfMassTransform(s));
            b.activate();
            placed = true;
        }
        s.teleport = false;
        s.syncedPosition = pos;
        s.syncedRotation = rot;
        s.syncedVersion = version;
        // The step's own pass would refresh these bounds too, but later and in another order, which
        // hands Bullet its new pairs in another order and changes how contacts resolve: what moved is
        // refreshed here, in the order bodies joined, as it always was.
        if (placed || rebuilt) {
            if (b.isInWorld()) {
                dynamics_->updateSingleAabb(&b);
                s.tag.boundsCurrent = s.kinematic;
            }
            placeTriggers(s);
        }
    }
    syncVehicle(s);
}

void BulletWorld::rebuildShape(BodyState& s) {
    btRigidBody& b = *s.body;
    const bool inWorld = b.isInWorld() || s.lookedFor;
    if (b.isInWorld()) dynamics_->removeRigidBody(&b);
    // Leaving the world ends its pairs there; so it does for the ones looked up.
    for (const ColliderState* c : s.colliders) forgetTouches(c);
    s.lookedFor = wantsLookup(s);

    glm::vec3 com(0.f);
    if (hasExplicitCenterOfMass(*s.owner)) {
        com = centerOfMassOf(*s.owner);
    } else {
        float volume = 0.f;
        glm::vec3 weighted(0.f);
        for (const ColliderState* c : s.colliders) {
            if (c->key.trigger) continue;
            const float v = volumeOf(c->key);
            volume += v;
            weighted += v * c->key.position;
        }
        if (volume > 0.f) com = weighted / volume;
        noteCenterOfMass(*s.owner, com);
    }

    auto compound = std::make_unique<btCompoundShape>();
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    for (const ColliderState* c : s.colliders) shapes.push_back(makeShape(c->key));
    s.children.clear();
    s.triggers.clear();
    for (std::size_t i = 0; i < s.colliders.size(); ++i) {
        ColliderState& c = *s.colliders[i];
        if (c.object) {
            leave(*c.object);
            c.object.reset();
        }
        c.shape = std::move(shapes[i]);
        const btTransform local = transformOf(c.key.position - com, c.key.rotation);
        if (!c.key.trigger) {
            compound->addChildShape(local, c.shape.get());
            s.children.push_back(&c);
        } else {
            c.local = local;
            c.tag = {&s, &c, true};
            c.object = std::make_unique<btCollisionObject>();
            c.object->setCollisionShape(c.shape.get());
            c.object->setUserPointer(&c.tag);
            c.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
            c.object->forceActivationState(DISABLE_DEACTIVATION);
            c.object->setWorldTransform(b.getWorldTransform() * local);
            join(c);
            s.triggers.push_back(&c);
        }
        c.placed = true;
    }
    b.setCollisionShape(compound.get());
    s.compound = std::move(compound);
    configure(s);
    if (inWorld) join(s);
    s.shapeDirty = false;
    // The centre of mass may have moved inside the object; the object itself stays put.
    s.teleport = true;
}

void BulletWorld::placeTriggers(BodyState& s) {
    for (ColliderState* c : s.triggers) {
        c->object->setWorldTransform(s.body->getWorldTransform() * c->local);
        if (s.lookedFor) continue;
        dynamics_->updateSingleAabb(c->object.get());
        c->tag.boundsCurrent = true;
    }
}

void BulletWorld::syncStatic(ColliderState& c) {
    // The road and the wrecks stay put: most statics are passed over here without a look.
    const std::uint64_t version = versionOf(c);
    if (c.placed && !c.shapeDirty && version == c.keyedVersion) return;
    const ShapeKey k = keyOf(*c.owner, c.owner->shape(), nullptr);
    c.keyedVersion = version;
    c.shapeDirty = false;
    const bool sameShape =
        c.placed && k.kind == c.key.kind && k.dims == c.key.dims && k.axis == c.key.axis && k.trigger == c.key.trigger;
    if (!sameShape) {
        unplace(c);
        c.shape = makeShape(k);
        c.tag = {nullptr, &c, k.trigger};
        c.object = std::make_unique<btCollisionObject>();
        c.object->setCollisionShape(c.shape.get());
        c.object->setUserPointer(&c.tag);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (k.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        c.object->setCollisionFlags(flags);
        c.object->setWorldTransform(transformOf(k.position, k.rotation));
        // Asleep, a static collider is skipped by the per-step bounds update yet still meets bodies.
        c.object->setActivationState(ISLAND_SLEEPING);
        dynamics_->addCollisionObject(c.object.get());
        c.placed = true;
    } else if (k.position != c.key.position || k.rotation != c.key.rotation) {
        c.object->setWorldTransform(transformOf(k.position, k.rotation));
        dynamics_->updateSingleAabb(c.object.get());
    }
    c.key = k;
}

// ---- the step --------------------------------------------------------------------------------

void BulletWorld::step(float dt) {
    sync();
    // A looked-for body has triggers alone, whose reports carry no velocity.
    for (auto& b : bodies_) {
        if (!b->lookedFor) b->velocityBeforeStep = toGlm(b->body->getLinearVelocity());
    }
    // Wheels push before the step rather than after it (as a Bullet action would), so that their
    // forces and gravity meet in the same step: a car at rest reads a velocity of zero.
    for (auto& b : bodies_) {
        if (b->vehicle && !b->kinematic) b->vehicle->updateVehicle(dt);
    }
    // At the poses Bullet's own contact pass sees: nothing moves before it.
    lookUpTriggers(dt);
    // No substeps: one call is exactly one step of dt.
    dynamics_->stepSimulation(dt, 0, dt);
    // A kinematic body's velocity is the move it made during this step.
    for (auto& b : bodies_) {
        if (b->kinematic && !b->lookedFor) b->velocityBeforeStep = toGlm(b->body->getLinearVelocity());
    }
    writeBack();
    std::vector<Event> events = gather();
    dispatch(events);
}

void BulletWorld::writeBack() {
    // Parents first, so a child body's pose is written over its parent's new one. Kinematic bodies
    // stay where the sync put them.
    std::vector<std::pair<int, BodyState*>>& order = writeOrder_;
    order.clear();
    for (auto& b : bodies_) {
        if (!b->kinematic) order.emplace_back(depthOf(b->transform->gameObject()), b.get());
    }
    // Nearly always in order already (bodies rarely ride on bodies); a stable sort would allocate.
    const auto shallower = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!std::is_sorted(order.begin(), order.end(), shallower)) std::stable_sort(order.begin(), order.end(), shallower);
    for (auto& [depth, s] : order) {
        const btTransform& t = s->body->getWorldTransform();
        const glm::quat rot = glm::normalize(toGlm(t.getRotation()));
        Transform& tr = *s->transform;
        tr.setPosition(toGlm(t.getOrigin()) - rot * centerOfMassOf(*s->owner));
        tr.setRotation(rot);
    }
    // What the transforms read now is what the next sync compares against to see script moves.
    // Queries between steps see the bodies, and the triggers riding them, where this step left them.
    for (auto& [depth, s] : order) {
        const Transform& tr = *s->transform;
        s->syncedPosition = tr.position();
        s->syncedRotation = tr.rotation();
        s->syncedVersion = tr.worldVersion();
        if (s->body->isActive() && s->body->isInWorld()) dynamics_->updateSingleAabb(s->body.get());
        placeTriggers(*s);
    }
}

} // namespace rw::bullet
