// Enter hooks: the pairs that started touching during a step, reported once to each side.
#include "platform/physics/bullet/BulletWorld.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace rw::bullet {

namespace {

// Appends without clearing, so dispatch can gather from the collider's object and then from the
// body's object into one list. Keeping a Ref to each lets dispatch notice a behaviour that an
// earlier hook destroyed.
void collectBehaviours(const GameObject& g, std::vector<Ref<Behaviour>>& out) {
    for (const auto& c : g.components()) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.emplace_back(b);
    }
}

} // namespace

ColliderState* BulletWorld::colliderOf(const ObjectTag& tag, int childIndex) const {
    if (tag.collider) return tag.collider;
    // The index counts solid colliders only: rebuildShape fills children in the order it adds them
    // to the compound and leaves triggers out. With colliders box, trigger, sphere, index 1 is the
    // sphere. An index of -1 yields null.
    if (!tag.body || childIndex < 0 || childIndex >= static_cast<int>(tag.body->children.size())) return nullptr;
    return tag.body->children[static_cast<std::size_t>(childIndex)];
}

std::vector<BulletWorld::Event> BulletWorld::gather() {
    // Every touching point, then sorted by pair: each pair once, its points in the order Bullet holds them.
    std::vector<Point>& points = points_;
    points.clear();
    const auto pointOf = [&points](ColliderState* c0, ColliderState* c1) -> Point& {
        // The lower serial becomes side a, so a pair gets the same key whichever way round Bullet
        // holds it.
        const bool swap = c1->serial < c0->serial;
        Point& q = points.emplace_back();
        q.order = points.size();
        q.a = swap ? c1 : c0;
        q.b = swap ? c0 : c1;
        q.key = {q.a->serial, q.b->serial, q.a->key.trigger || q.b->key.trigger};
        return q;
    };
    // Touches found by lookUpTriggers come from its own list, since the algorithms that made their
    // manifolds are freed there. They bring no contact data.
    for (const auto& [c0, c1] : triggerTouches_) pointOf(c0, c1);
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        forEachTouch(*dispatcher_->getManifoldByIndexInternal(i),
                     [&](ColliderState* c0, ColliderState* c1, const btManifoldPoint& p) {
            Point& q = pointOf(c0, c1);
            if (q.key.trigger) return;
            // With serials 7 for c0 and 3 for c1, c1 becomes a, and a normal toward c0 would point
            // at b. The flip makes each stored normal point toward a.
            const bool swap = q.a != c0;
            q.solid = true;
            // Bullet's normal points from body 1 toward body 0.
            const glm::vec3 normal = toGlm(p.m_normalWorldOnB) * (swap ? -1.f : 1.f);
            const glm::vec3 point = (toGlm(p.m_positionWorldOnA) + toGlm(p.m_positionWorldOnB)) * 0.5f;
            q.contact = {point, normal, p.getDistance()};
        });
    }
    // Ties keep the order they came in, without the buffer a stable sort would allocate.
    std::sort(points.begin(), points.end(), [](const Point& x, const Point& y) {
        return x.key < y.key || (!(y.key < x.key) && x.order < y.order);
    });

    std::vector<Event> events;
    std::vector<PairKey>& touching = touchingNext_; // sorted, as the points are
    touching.clear();
    for (std::size_t first = 0, end = 0; first < points.size(); first = end) {
        const PairKey key = points[first].key;
        end = first;
        while (end < points.size() && !(key < points[end].key)) ++end;
        // Recorded before the check below, so a pair that goes on touching is still known next
        // step and does not enter again.
        touching.push_back(key);
        // touching_ holds the previous step's pairs, still sorted as this search requires.
        if (std::binary_search(touching_.begin(), touching_.end(), key)) continue;
        std::vector<ContactPoint> contacts;
        for (std::size_t i = first; i < end; ++i) {
            if (points[i].solid) contacts.push_back(points[i].contact);
        }
        Event e;
        e.trigger = key.trigger;
        ColliderState* sides[2] = {points[first].a, points[first].b};
        for (int i = 0; i < 2; ++i) {
            ColliderState* self = sides[i];
            ColliderState* other = sides[1 - i];
            Side& side = e.sides[i];
            side.self = self->owner;
            side.other = other->owner;
            // Set only when the body sits on another object; otherwise dispatch would call the
            // same behaviours twice.
            if (self->body && &self->body->owner->gameObject() != &self->owner->gameObject()) {
                side.bodyObject = &self->body->owner->gameObject();
            }
            if (e.trigger) continue;
            // By now the solver has changed the velocities, so those recorded by step() are used,
            // and a collider without a body counts as still. A body moving at (10, 0, 0) into a
            // wall gets a relative velocity of (-10, 0, 0).
            const glm::vec3 vSelf = self->body ? self->body->velocityBeforeStep : glm::vec3(0.f);
            const glm::vec3 vOther = other->body ? other->body->velocityBeforeStep : glm::vec3(0.f);
            Collision& c = side.collision;
            c.collider = other->owner;
            c.gameObject = &other->owner->gameObject();
            c.rigidbody = other->body ? other->body->owner : nullptr;
            c.relativeVelocity = vOther - vSelf;
            c.contacts = contacts;
            // The shared normals point toward side a; side b gets them reversed, so each side sees
            // them point toward itself.
            if (i == 1) {
                for (ContactPoint& p : c.contacts) p.normal = -p.normal;
            }
        }
        events.push_back(std::move(e));
    }
    // Pairs absent from this step drop out here, so touching again after a gap counts as a new
    // enter. Swapping also keeps both buffers for reuse.
    touching_.swap(touching);
    return events;
}

void BulletWorld::dispatch(std::vector<Event>& events) {
    // Hooks may destroy or switch off anything, this world's own records included: from here on only
    // handles are used, and each is checked again before every call.
    for (Event& e : events) {
        for (Side& side : e.sides) {
            Collider* self = side.self.get();
            if (!self || !side.other) continue;
            // Gathered before this side's first hook runs, so a behaviour added by one of those
            // hooks does not receive this event.
            std::vector<Ref<Behaviour>> receivers;
            collectBehaviours(self->gameObject(), receivers);
            if (GameObject* bodyObject = side.bodyObject.get()) collectBehaviours(*bodyObject, receivers);
            for (Ref<Behaviour>& r : receivers) {
                Behaviour* b = r.get();
                // Fetched anew for each receiver: once a hook destroys the other collider, the
                // remaining receivers on this side are skipped.
                Collider* other = side.other.get();
                if (!other) break;
                if (!b || !b->isActiveAndEnabled()) continue;
                if (e.trigger) {
                    b->onTriggerEnter(*other);
                } else {
                    b->onCollisionEnter(side.collision);
                }
            }
        }
    }
}

} // namespace rw::bullet
