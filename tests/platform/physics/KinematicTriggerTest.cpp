// A kinematic body whose colliders are all triggers, moved by its transform as a bullet is: what it
// touches must be reported exactly as for any other trigger, though Bullet's pair cache never sees it.
#include "PhysicsTestSupport.h"

#include "platform/core/World.h"

namespace rw::test {
namespace {

class KinematicTriggers : public PhysicsTest {
protected:
    static constexpr float kStride = 0.3f; // metres a step

    static GameObject* bullet(const std::string& name, const glm::vec3& at) {
        GameObject* g = object(name, at);
        body(g, true, false);
        box(g, {0.5f, 0.1f, 0.1f}, true);
        return g;
    }
    // Moves by its transform, then one step: where the step finds it is where it was put.
    static void fly(GameObject* g, float stride, int n) {
        for (int i = 0; i < n; ++i) {
            g->transform().setPosition(g->transform().position() + glm::vec3(stride, 0.f, 0.f));
            steps(1);
        }
    }
};

// A bullet crosses a 1 m wide target at the origin and back again; every kind of target hears it
// once on each pass, on the step the boxes first come within touching distance, however many steps
// it stays inside.
TEST_F(KinematicTriggers, EachPassEntersEveryKindOfTargetOnceOnTheFirstTouchingStep) {
    enum class Kind { StaticSolid, StaticTrigger, Dynamic, KinematicSolid, Bullet, ChildOfDynamic };
    const struct {
        const char* what;
        Kind kind;
    } cases[] = {
        {"static solid", Kind::StaticSolid},       {"static trigger", Kind::StaticTrigger},
        {"dynamic body", Kind::Dynamic},           {"kinematic solid", Kind::KinematicSolid},
        {"another bullet", Kind::Bullet},          {"child collider of a dynamic body", Kind::ChildOfDynamic},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetEngine();
        GameObject* target = object("Target", {0.f, 0.f, 0.f});
        GameObject* hit = target;
        ContactLog* bodyLog = nullptr;
        switch (c.kind) {
        case Kind::StaticSolid: box(target, {1.f, 1.f, 1.f}); break;
        case Kind::StaticTrigger: box(target, {1.f, 1.f, 1.f}, true); break;
        case Kind::Dynamic:
            box(target, {1.f, 1.f, 1.f});
            body(target, false, false);
            break;
        case Kind::KinematicSolid:
            box(target, {1.f, 1.f, 1.f});
            body(target, true, false);
            break;
        case Kind::Bullet:
            box(target, {1.f, 1.f, 1.f}, true);
            body(target, true, false);
            break;
        case Kind::ChildOfDynamic:
            body(target, false, false);
            bodyLog = log(target);
            hit = object("Plate", {0.f, 0.f, 0.f}, target);
            box(hit, {1.f, 1.f, 1.f});
            break;
        }
        ContactLog* targetLog = log(hit);
        GameObject* b = bullet("Bullet", {-3.f, 0.f, 0.f});
        ContactLog* bulletLog = log(b);
        int step = 0;
        std::vector<int> entered;
        targetLog->onEnter = [&] { entered.push_back(step); };

        // Ends of 0.25 and 0.5 meet at x = -0.75: the eighth stride (x = -0.6) is the first inside.
        for (step = 1; step <= 20; ++step) fly(b, kStride, 1);
        for (; step <= 40; ++step) fly(b, -kStride, 1);

        EXPECT_EQ(entered, (std::vector<int>{8, 28}));
        ASSERT_EQ(bulletLog->triggers.size(), 2u);
        EXPECT_EQ(bulletLog->triggers[0]->gameObject().name(), hit->name());
        ASSERT_EQ(targetLog->triggers.size(), 2u);
        EXPECT_EQ(targetLog->triggers[0]->gameObject().name(), "Bullet");
        if (bodyLog) {
            EXPECT_EQ(bodyLog->triggers.size(), 2u);
        }
        if (c.kind == Kind::Dynamic) {
            // A trigger never pushes.
            EXPECT_EQ(target->transform().position(), glm::vec3(0.f));
        }
    }
}

// Bullets meet one another whatever order they were made in and wherever they lie along x: each
// overlapping pair enters once, on both sides, and no other pair does.
TEST_F(KinematicTriggers, BulletsMeetEveryOverlappingBulletAndNoOther) {
    // Half lengths of 0.25: centres under 0.5 apart along x overlap.
    const struct {
        const char* name;
        glm::vec3 at;
        std::size_t entered;
    } shots[] = {
        {"Far", {3.f, 0.f, 0.f}, 0},    {"Middle", {0.f, 0.f, 0.f}, 2}, {"Above", {0.4f, 5.f, 0.f}, 0},
        {"Right", {0.4f, 0.f, 0.f}, 1}, {"Left", {-0.4f, 0.f, 0.f}, 1},
    };
    std::vector<ContactLog*> logs;
    for (const auto& s : shots) logs.push_back(log(bullet(s.name, s.at)));
    steps(3);
    for (std::size_t i = 0; i < logs.size(); ++i) {
        SCOPED_TRACE(shots[i].name);
        EXPECT_EQ(logs[i]->triggers.size(), shots[i].entered);
    }
    ASSERT_EQ(logs[4]->triggers.size(), 1u);
    EXPECT_EQ(logs[4]->triggers[0]->gameObject().name(), "Middle");
}

// Either side leaving ends the overlap: the same two meeting again is a new entry.
TEST_F(KinematicTriggers, OverlapEndsWhenEitherSideLeavesOrIsDestroyed) {
    GameObject* target = object("Target", {0.f, 0.f, 0.f});
    box(target, {1.f, 1.f, 1.f}, true);
    ContactLog* targetLog = log(target);
    GameObject* b = bullet("Bullet", {0.f, 0.f, 0.f});
    ContactLog* bulletLog = log(b);
    steps(10);
    EXPECT_EQ(targetLog->triggers.size(), 1u);

    target->setActive(false);
    steps(1);
    target->setActive(true);
    steps(5);
    EXPECT_EQ(targetLog->triggers.size(), 2u);

    b->setActive(false);
    steps(1);
    b->setActive(true);
    steps(5);
    EXPECT_EQ(targetLog->triggers.size(), 3u);
    EXPECT_EQ(bulletLog->triggers.size(), 3u);

    // A bullet that destroys what it enters, as the guns' do: the next one in its place is entered too.
    bulletLog->onEnter = [&] {
        if (!bulletLog->triggers.empty()) {
            if (Collider* other = bulletLog->triggers.back().get()) World::get().destroyImmediate(other->gameObject());
        }
    };
    World::get().destroyImmediate(*target);
    GameObject* next = object("Next", {0.f, 0.f, 0.f});
    box(next, {1.f, 1.f, 1.f}, true);
    Ref<GameObject> nextRef(next);
    steps(1);
    EXPECT_FALSE(nextRef);
    EXPECT_EQ(bulletLog->triggers.size(), 4u);

    // And one destroyed in its own hook takes nothing else with it.
    GameObject* last = object("Last", {0.f, 0.f, 0.f});
    box(last, {1.f, 1.f, 1.f}, true);
    ContactLog* lastLog = log(last);
    Ref<GameObject> bulletRef(b);
    Ref<GameObject> lastRef(last);
    bulletLog->onEnter = [&] { World::get().destroyImmediate(*b); };
    steps(2);
    EXPECT_FALSE(bulletRef);
    EXPECT_TRUE(lastRef);
    // Made after the bullet, its side comes second, when the bullet is already gone.
    EXPECT_TRUE(lastLog->triggers.empty());
}

// Rays that look at triggers see a bullet where it is; others pass through it.
TEST_F(KinematicTriggers, RaysSeeThemOnlyWhenLookingForTriggers) {
    GameObject* wall = object("Wall", {0.f, 0.f, 10.f});
    box(wall, {2.f, 2.f, 1.f});
    GameObject* b = bullet("Bullet", {0.f, 0.f, 0.f});
    fly(b, 0.f, 1);
    b->transform().setPosition({0.f, 0.f, 4.f});
    steps(1);
    const glm::vec3 origin(0.f, 0.f, 0.f), ahead(0.f, 0.f, 1.f);

    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(origin, ahead, 100.f, hit, true));
    EXPECT_EQ(hit.gameObject.get(), b);
    EXPECT_NEAR(hit.distance, 3.95f, 1e-3f);
    ASSERT_TRUE(Physics::raycast(origin, ahead, 100.f, hit, false));
    EXPECT_EQ(hit.gameObject.get(), wall);

    const std::vector<RaycastHit> all = Physics::raycastAll(origin, ahead, 100.f, true);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject.get(), b);
    EXPECT_EQ(all[1].gameObject.get(), wall);
    EXPECT_EQ(Physics::raycastAll(origin, ahead, 100.f, false).size(), 1u);
}

// A bullet's velocity is its last step's move, bit for bit what Bullet derives for a kinematic body it
// holds: read after the step, after a later script move, and across a move, a turn and a change of kind.
TEST_F(KinematicTriggers, VelocityIsTheLastStepsMoveAsForAnyKinematicBody) {
    GameObject* b = bullet("Bullet", {0.f, 0.f, 0.f});
    GameObject* solid = object("Solid", {0.f, 5.f, 0.f});
    box(solid, {0.5f, 0.1f, 0.1f});
    Rigidbody* kinematic = body(solid, true, false);
    Rigidbody* rb = b->getComponent<Rigidbody>();
    const auto both = [&](const glm::vec3& move, const glm::quat& turn) {
        for (GameObject* g : {b, solid}) {
            g->transform().setPosition(g->transform().position() + move);
            g->transform().setRotation(turn * g->transform().rotation());
        }
    };
    steps(1);
    const glm::quat none(1.f, 0.f, 0.f, 0.f);
    const glm::quat turn = glm::angleAxis(0.3f, glm::normalize(glm::vec3(0.2f, 1.f, 0.f)));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Moves of whole binary fractions, so that both land on exact positions however far apart.
        both({0.75f, -0.125f, 0.25f * static_cast<float>(i)}, i == 1 ? turn : none);
        steps(1);
        EXPECT_GT(glm::length(rb->velocity()), 1.f);
        EXPECT_EQ(rb->velocity(), kinematic->velocity());
        EXPECT_EQ(rb->angularVelocity(), kinematic->angularVelocity());
        if (i == 1) {
            EXPECT_GT(glm::length(rb->angularVelocity()), 1.f);
        }
        // Moved again but not yet stepped, both still read the step before.
        both({-2.f, 0.f, 0.f}, none);
        EXPECT_EQ(rb->velocity(), kinematic->velocity());
        steps(1);
    }
    // Made dynamic it starts from rest.
    rb->setIsKinematic(false);
    EXPECT_EQ(rb->velocity(), glm::vec3(0.f));
}

// Made dynamic it flies on its velocity and still reports; made kinematic again, likewise.
TEST_F(KinematicTriggers, ChangingKindKeepsReporting) {
    GameObject* gate = object("Gate", {0.f, 0.f, 0.f});
    box(gate, {1.f, 1.f, 1.f}, true);
    GameObject* wall = object("Wall", {6.f, 0.f, 0.f});
    box(wall, {1.f, 1.f, 1.f});
    ContactLog* gateLog = log(gate);
    ContactLog* wallLog = log(wall);
    GameObject* b = bullet("Bullet", {-3.f, 0.f, 0.f});
    steps(2);

    Rigidbody* rb = b->getComponent<Rigidbody>();
    rb->setIsKinematic(false);
    rb->setVelocity({10.f, 0.f, 0.f});
    steps(60);
    EXPECT_EQ(gateLog->triggers.size(), 1u);
    EXPECT_EQ(wallLog->triggers.size(), 1u);
    EXPECT_GT(b->transform().position().x, 7.f); // a trigger: the wall does not stop it

    rb->setIsKinematic(true);
    b->transform().setPosition({-3.f, 0.f, 0.f});
    steps(1);
    fly(b, kStride, 20);
    EXPECT_EQ(gateLog->triggers.size(), 2u);
}

} // namespace
} // namespace rw::test
