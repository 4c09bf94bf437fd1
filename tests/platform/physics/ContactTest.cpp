/*
 * Drops, pushes and switches bodies, plain colliders and triggers against each other, and checks
 * which contact hooks fire, how often, in what order and with what data. The tests build small
 * scenes with the PhysicsTest helpers, put ContactLog components on the objects, run fixed steps
 * and then read the logs. Hooks run inside those steps, so a log holds nothing until the world has
 * been stepped. Where order matters, several logs write to one shared journal. The table tests
 * reset the engine before each row, so objects of one row cannot touch those of the next.
 */
#include "PhysicsTestSupport.h"

#include "platform/core/World.h"

#include <cmath>

namespace rw::test {
namespace {

using PhysicsContacts = PhysicsTest;

TEST_F(PhysicsContacts, FallingBodyCollidesWithStaticGroundOnceWithPointsAndNormals) {
    std::vector<std::string> journal;
    GameObject* floor = ground();
    ContactLog* floorLog = log(floor, &journal);
    GameObject* ball = object("Ball", {0.f, 2.f, 0.f});
    SphereCollider* ballCollider = sphere(ball, 0.5f);
    Rigidbody* rb = body(ball);
    ContactLog* ballLog = log(ball, &journal);

    // Steps are 0.02 s, so this is 3 s. The 1.5 m fall takes about 0.55 s, and the ball rests for
    // the remainder; a single report therefore also shows that a lasting contact is not told
    // again.
    steps(150);

    // These are ASSERTs because the code below indexes the first entry of both logs.
    ASSERT_EQ(ballLog->collisions.size(), 1u);
    ASSERT_EQ(floorLog->collisions.size(), 1u);
    // The floor was made first, so its side of the pair is told first.
    EXPECT_EQ(journal, (std::vector<std::string>{"Ground collision Ball", "Ball collision Ground"}));

    const Collision& seenByBall = ballLog->collisions[0];
    EXPECT_EQ(seenByBall.collider.get(), floor->getComponent<BoxCollider>());
    EXPECT_EQ(seenByBall.gameObject.get(), floor);
    // The ground has a collider but no Rigidbody, so the ball's side gets an empty reference here.
    EXPECT_EQ(seenByBall.rigidbody.get(), nullptr);
    // Falling 1.5 m gives about 5.4 m/s; the floor rises toward the ball at that speed.
    EXPECT_NEAR(seenByBall.relativeVelocity.y, std::sqrt(2.f * 9.81f * 1.5f), 0.3f);
    ASSERT_FALSE(seenByBall.contacts.empty());
    for (const ContactPoint& p : seenByBall.contacts) {
        EXPECT_NEAR(p.normal.y, 1.f, 1e-3f); // away from the floor, toward the ball
        EXPECT_NEAR(p.point.x, 0.f, 1e-3f);
        // At 5.4 m/s the ball covers about 0.11 m in a step, so the height of the contact is
        // looser than x and z, which stay on the line of the fall.
        EXPECT_NEAR(p.point.y, 0.f, 0.1f);
        EXPECT_NEAR(p.point.z, 0.f, 1e-3f);
        EXPECT_LE(p.separation, 0.01f);
    }

    const Collision& seenByFloor = floorLog->collisions[0];
    EXPECT_EQ(seenByFloor.collider.get(), ballCollider);
    EXPECT_EQ(seenByFloor.rigidbody.get(), rb);
    // Both sides describe one impact: the velocity and the normal change sign, and the number of
    // points stays the same.
    EXPECT_NEAR(seenByFloor.relativeVelocity.y, -seenByBall.relativeVelocity.y, 1e-5f);
    ASSERT_EQ(seenByFloor.contacts.size(), seenByBall.contacts.size());
    EXPECT_NEAR(seenByFloor.contacts[0].normal.y, -1.f, 1e-3f);

    // The floor holds the ball up: it rests on it, its transform following the body.
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(rb->velocity().y, 0.f, 0.05f);
}

TEST_F(PhysicsContacts, TwoDynamicBodiesEachHearOfTheOther) {
    GameObject* a = object("A", {-2.f, 0.f, 0.f});
    sphere(a, 0.5f);
    // No gravity on either body, so they stay on the x axis and meet head on.
    Rigidbody* ra = body(a, false, false);
    ContactLog* la = log(a);
    GameObject* b = object("B", {2.f, 0.f, 0.f});
    sphere(b, 0.5f);
    Rigidbody* rbB = body(b, false, false);
    ContactLog* lb = log(b);
    ra->setVelocity({3.f, 0.f, 0.f});
    rbB->setVelocity({-3.f, 0.f, 0.f});

    // The centres start 4 m apart and touch at 1 m. Closing at 6 m/s, the 3 m gap is gone after
    // 0.5 s, about 25 of these 100 steps.
    steps(100);

    ASSERT_EQ(la->collisions.size(), 1u);
    ASSERT_EQ(lb->collisions.size(), 1u);
    EXPECT_EQ(la->collisions[0].rigidbody.get(), rbB);
    EXPECT_EQ(lb->collisions[0].rigidbody.get(), ra);
    // The other's velocity minus the listener's own: -3 - 3 = -6 on A's side.
    EXPECT_NEAR(la->collisions[0].relativeVelocity.x, -6.f, 1e-4f);
    ASSERT_FALSE(la->collisions[0].contacts.empty());
    // The normal points from the other body toward the listener. B lies on the +x side of A, so A
    // sees -1 and B sees +1.
    EXPECT_NEAR(la->collisions[0].contacts[0].normal.x, -1.f, 1e-3f);
    EXPECT_NEAR(lb->collisions[0].contacts[0].normal.x, 1.f, 1e-3f);
    // They bounced off instead of passing through each other.
    EXPECT_LT(a->transform().position().x, b->transform().position().x);
    // The tolerance admits a dead stop as well as a rebound; what must not happen is that either
    // body keeps its old direction.
    EXPECT_LE(ra->velocity().x, 1e-4f);
    EXPECT_GE(rbB->velocity().x, -1e-4f);
}

// A mover crosses a target at the origin; what each pairing reports and whether it pushes.
TEST_F(PhysicsContacts, ContactRulesByKindOfBody) {
    enum class Kind { Dynamic, Kinematic, Static, StaticTrigger };
    struct Case {
        const char* what;
        Kind mover;
        Kind target;
        int collisions; // on each side
        int triggers;   // on each side
        // True if the mover's centre ends beyond x = 1. It says nothing of pushing: the kinematic
        // mover passes a dynamic target by shoving it along.
        bool moverPassesThrough;
    };
    const Case cases[] = {
        {"dynamic hits static", Kind::Dynamic, Kind::Static, 1, 0, false},
        {"dynamic enters static trigger", Kind::Dynamic, Kind::StaticTrigger, 0, 1, true},
        {"kinematic enters static trigger", Kind::Kinematic, Kind::StaticTrigger, 0, 1, true},
        {"kinematic meets static", Kind::Kinematic, Kind::Static, 0, 0, true},
        {"kinematic pushes dynamic", Kind::Kinematic, Kind::Dynamic, 1, 0, true},
        {"static moved through static trigger", Kind::Static, Kind::StaticTrigger, 0, 0, true},
        {"static moved through static", Kind::Static, Kind::Static, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetEngine();
        GameObject* target = object("Target", {0.f, 0.f, 0.f});
        box(target, {1.f, 1.f, 1.f}, c.target == Kind::StaticTrigger);
        // Stays null for targets without a Rigidbody, and the last check of the loop uses that to
        // pick out the dynamic target.
        Rigidbody* targetBody = c.target == Kind::Dynamic ? body(target, false, false) : nullptr;
        ContactLog* targetLog = log(target);

        GameObject* mover = object("Mover", {-3.f, 0.f, 0.f});
        box(mover, {1.f, 1.f, 1.f});
        Rigidbody* moverBody = nullptr;
        // A static mover gets no body, so moverBody is null for it and may be used only under the
        // checks of c.mover below.
        if (c.mover != Kind::Static) moverBody = body(mover, c.mover == Kind::Kinematic, false);
        ContactLog* moverLog = log(mover);
        const glm::vec3 speed(5.f, 0.f, 0.f);
        if (c.mover == Kind::Dynamic) moverBody->setVelocity(speed);
        // The same body flying where nothing is, for comparison.
        GameObject* twin = object("Twin", {-3.f, 0.f, 50.f});
        box(twin, {1.f, 1.f, 1.f});
        Rigidbody* twinBody = body(twin, false, false);
        twinBody->setVelocity(speed);

        // 60 steps of 0.1 m carry an unhindered mover from x = -3 to about x = 3, right across the
        // target.
        for (int i = 0; i < 60; ++i) {
            const glm::vec3 next = mover->transform().position() + speed * Time::kFixedStep;
            // Each kind travels in its own way: a kinematic body by movePosition, a static
            // collider by its transform, and a dynamic body by the velocity set above, which
            // leaves next unused.
            if (c.mover == Kind::Kinematic) moverBody->movePosition(next);
            if (c.mover == Kind::Static) mover->transform().setPosition(next);
            steps(1);
        }

        EXPECT_EQ(static_cast<int>(moverLog->collisions.size()), c.collisions);
        EXPECT_EQ(static_cast<int>(targetLog->collisions.size()), c.collisions);
        EXPECT_EQ(static_cast<int>(moverLog->triggers.size()), c.triggers);
        EXPECT_EQ(static_cast<int>(targetLog->triggers.size()), c.triggers);
        if (c.triggers > 0) {
            EXPECT_EQ(moverLog->triggers[0]->gameObject().name(), "Target");
            EXPECT_EQ(targetLog->triggers[0]->gameObject().name(), "Mover");
        }
        // Both boxes have a half width of 0.5, so a solid static target stops the mover near x =
        // -1, while one that passes ends near x = 3. The limit of 1 lies well between.
        EXPECT_EQ(mover->transform().position().x > 1.f, c.moverPassesThrough);
        if (c.mover == Kind::Dynamic && c.target == Kind::StaticTrigger) {
            // A trigger never pushes: the crossing leaves the motion exactly as it is where nothing is.
            EXPECT_EQ(moverBody->velocity(), speed);
            EXPECT_EQ(mover->transform().position().x, twin->transform().position().x);
        }
        if (targetBody) {
            // The mover's front face ends near x = 3.5, so a target that was really pushed cannot
            // still be around the origin.
            EXPECT_GT(target->transform().position().x, 0.5f);
        }
    }
}

// An entry is told when a pair begins to touch, so a second one needs a real separation in
// between, however long the first contact lasted.
TEST_F(PhysicsContacts, RestingPairIsReportedOnceAndAgainOnlyAfterSeparating) {
    GameObject* floor = ground();
    ContactLog* floorLog = log(floor);
    GameObject* crate = object("Crate", {0.f, 1.f, 0.f});
    box(crate, {1.f, 1.f, 1.f});
    Rigidbody* rb = body(crate);
    ContactLog* crateLog = log(crate);

    steps(400); // lands, settles and falls asleep on the floor
    EXPECT_EQ(crateLog->collisions.size(), 1u);
    EXPECT_EQ(floorLog->collisions.size(), 1u);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);

    rb->setPosition({0.f, 2.f, 0.f}); // lifted clear by a script
    // The lifted crate has 1.5 m to fall, about 28 steps. After 20 it has dropped roughly 0.8 m
    // and is still in the air, so the count must not have moved yet.
    steps(20);
    EXPECT_EQ(crateLog->collisions.size(), 1u);
    steps(100);
    // The second landing also needs the sleeping body to wake when it is moved; left asleep, it
    // would hang in the air and the count would stay at 1.
    EXPECT_EQ(crateLog->collisions.size(), 2u);
    EXPECT_EQ(floorLog->collisions.size(), 2u);
}

TEST_F(PhysicsContacts, ColliderTurnedTriggerStopsPushingAndReportsAsATrigger) {
    GameObject* floor = ground();
    ContactLog* floorLog = log(floor);
    GameObject* ball = object("Ball", {0.f, 1.f, 0.f});
    SphereCollider* c = sphere(ball, 0.5f);
    body(ball);
    // The half metre down takes about 16 steps, so the ball is at rest on the floor when its
    // collider changes kind.
    steps(60);
    ASSERT_EQ(floorLog->collisions.size(), 1u);
    ASSERT_NEAR(ball->transform().position().y, 0.5f, 0.02f);

    c->setIsTrigger(true);
    steps(1);
    // The shapes never came apart, yet the change of kind counts as a fresh entry, told through
    // the trigger hook on the next step.
    EXPECT_EQ(floorLog->triggers.size(), 1u);
    steps(30);
    // With nothing to hold it, the ball falls about 1.9 m in these 31 steps, from y = 0.5 to below
    // -1.
    EXPECT_LT(ball->transform().position().y, -1.f);
    EXPECT_EQ(floorLog->collisions.size(), 1u);
}

TEST_F(PhysicsContacts, ChildCollidersReportToTheirOwnObjectAndToTheBodyObject) {
    GameObject* floor = ground();
    ContactLog* floorLog = log(floor);
    GameObject* car = object("Car", {0.f, 1.f, 0.f});
    // The body is on the parent, which has no collider of its own; the children's colliders become
    // its shape.
    Rigidbody* rb = body(car);
    ContactLog* carLog = log(car);
    GameObject* hull = object("Hull", {0.f, 0.f, 0.f}, car);
    SphereCollider* hullCollider = sphere(hull, 0.5f);
    ContactLog* hullLog = log(hull);
    // A wide run-over volume that reaches the floor long before the hull does.
    GameObject* volume = object("carTrigger", {0.f, 0.f, 0.f}, car);
    // Half of its height is 1 and the car starts at y = 1, so the bottom face is level with the
    // floor at once, while the hull still has 0.5 m to fall.
    box(volume, {3.f, 2.f, 3.f}, true);
    ContactLog* volumeLog = log(volume);

    steps(100);

    EXPECT_EQ(hull->getComponent<SphereCollider>()->attachedRigidbody(), rb);
    ASSERT_EQ(hullLog->collisions.size(), 1u);
    EXPECT_TRUE(hullLog->triggers.empty());
    ASSERT_EQ(volumeLog->triggers.size(), 1u);
    EXPECT_TRUE(volumeLog->collisions.empty());
    // The car hears both the hull's collision and the volume's trigger, whereas each child hears
    // only what its own collider did.
    ASSERT_EQ(carLog->collisions.size(), 1u);
    ASSERT_EQ(carLog->triggers.size(), 1u);
    EXPECT_EQ(carLog->collisions[0].gameObject.get(), floor);
    ASSERT_EQ(floorLog->collisions.size(), 1u);
    // The floor is given the child's collider together with the parent's body, so a listener can
    // tell which part was hit and what it belongs to.
    EXPECT_EQ(floorLog->collisions[0].collider.get(), hullCollider);
    EXPECT_EQ(floorLog->collisions[0].rigidbody.get(), rb);
    EXPECT_EQ(floorLog->triggers.size(), 1u);
    // The body rests on its solid collider; the trigger holds nothing up.
    EXPECT_NEAR(car->transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsContacts, DeactivatedObjectLeavesContactsAndRejoinsWhenActiveAgain) {
    GameObject* floor = ground();
    ContactLog* floorLog = log(floor);
    GameObject* zone = object("Zone", {5.f, 0.f, 0.f});
    // The zone reaches 1 m down into the floor, but neither has a body, and such a pair reports
    // nothing. Its log therefore stays empty until the ball arrives.
    box(zone, {2.f, 2.f, 2.f}, true);
    ContactLog* zoneLog = log(zone);
    GameObject* ball = object("Ball", {0.f, 1.f, 0.f});
    sphere(ball, 0.5f);
    body(ball);
    steps(100);
    ASSERT_EQ(floorLog->collisions.size(), 1u);

    // Switching off ends the pair with the floor, which is why the ball can be reported to the
    // same floor again later.
    ball->setActive(false);
    steps(50);
    // Switched off, the ball is out of the simulation: it does not fall through the floor either.
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(floorLog->collisions.size(), 1u);
    // Moved into the trigger while switched off, it reports nothing.
    ball->transform().setPosition({5.f, 0.5f, 0.f});
    steps(5);
    EXPECT_TRUE(zoneLog->triggers.empty());

    ball->setActive(true);
    steps(5);
    // The ball comes back at the place set while it was off, inside the zone and touching the
    // floor, so it enters both at once: the first trigger and the second collision.
    EXPECT_EQ(zoneLog->triggers.size(), 1u);
    EXPECT_EQ(floorLog->collisions.size(), 2u);
}

// A hook may remove an object while its contact is still being told. Receivers on an object that
// is gone or switched off are then skipped, while one marked for the end of the frame still hears
// everything.
TEST_F(PhysicsContacts, HooksMayDestroyOrSwitchOffEitherObject) {
    enum class Act { DestroyNow, Deactivate, DestroyAtEndOfFrame };
    using Journal = std::vector<std::string>;
    const std::string floorHears = "Ground collision Ball";
    const std::string ballHears = "Ball collision Ground";
    struct Case {
        const char* what;
        Act act;
        bool floorActs; // the floor's hook runs first (it was made first) and acts on the ball
        Journal expected;
    };
    const Case cases[] = {
        {"first side destroys the other now", Act::DestroyNow, true, {floorHears}},
        {"first side switches the other off", Act::Deactivate, true, {floorHears}},
        {"first side destroys the other at the end of the frame", Act::DestroyAtEndOfFrame, true,
         {floorHears, ballHears, ballHears}},
        // The ball's first receiver destroys the floor: its second receiver is not called.
        {"second side destroys the first now", Act::DestroyNow, false, {floorHears, ballHears}},
        {"second side destroys itself now", Act::DestroyNow, false, {floorHears, ballHears}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetEngine();
        Journal journal;
        GameObject* floor = ground();
        ContactLog* floorLog = log(floor, &journal);
        GameObject* ball = object("Ball", {0.f, 1.f, 0.f});
        sphere(ball, 0.5f);
        body(ball);
        ContactLog* ballLog = log(ball, &journal);
        // Its onEnter stays empty, so it only writes to the journal. It is what makes ballHears
        // appear twice when the ball outlives the floor's hook.
        log(ball, &journal); // a second receiver on the same object
        Ref<GameObject> floorRef(floor);
        Ref<GameObject> ballRef(ball);

        ContactLog* actor = c.floorActs ? floorLog : ballLog;
        // The label decides this, so the word "itself" in a row's text is part of its setup and
        // must stay out of the other rows.
        const bool selfDestroy = std::string(c.what).find("itself") != std::string::npos;
        GameObject* victim = c.floorActs || selfDestroy ? ball : floor;
        // act and victim are copied because the hook runs later, inside steps(). The log writes
        // its journal line before calling the hook, so the actor's own entry is there even if it
        // destroys itself.
        actor->onEnter = [act = c.act, victim] {
            switch (act) {
            case Act::DestroyNow: World::get().destroyImmediate(*victim); break;
            case Act::Deactivate: victim->setActive(false); break;
            case Act::DestroyAtEndOfFrame: destroy(victim); break;
            }
        };

        steps(100);

        EXPECT_EQ(journal, c.expected);
        // A switched-off ball still exists, so its reference holds; otherwise the ball survives
        // only where the floor is the victim.
        EXPECT_EQ(static_cast<bool>(ballRef), c.act == Act::Deactivate || (!c.floorActs && !selfDestroy));
        EXPECT_EQ(static_cast<bool>(floorRef), c.floorActs || selfDestroy);
        // Only the row where the ball destroys the floor gets here.
        if (!floorRef && ballRef) {
            // Nothing holds the ball up any more.
            EXPECT_LT(ballRef->transform().position().y, -1.f);
        }
    }
}

TEST_F(PhysicsContacts, PairsAreReportedInTheOrderTheirCollidersWereMade) {
    std::vector<std::string> journal;
    GameObject* zone = object("Zone", {0.f, 0.f, 0.f});
    box(zone, {4.f, 1.f, 4.f}, true);
    log(zone, &journal);
    // Made in this order, entering the zone in the same step.
    for (const char* name : {"C", "A", "B"}) {
        // Creation order is C, A, B, while along x it is A, B, C. An order taken from names or
        // positions would thus give a different journal.
        const float x = name[0] == 'A' ? -1.f : name[0] == 'B' ? 0.f : 1.f;
        GameObject* g = object(name, {x, 2.f, 0.f});
        sphere(g, 0.25f);
        body(g, true);
        log(g, &journal);
    }
    // The spheres' lowest points are at y = 1.75 and the zone's top is at 0.5, so nothing touches
    // yet.
    steps(1);
    EXPECT_TRUE(journal.empty());
    // The moves are also given in another order than creation, to show that the order of movement
    // does not matter either.
    for (const char* name : {"A", "B", "C"}) {
        Rigidbody* rb = GameObject::find(name)->getComponent<Rigidbody>();
        // The whole 2 m is covered in a single step, which puts all three inside the zone
        // together.
        rb->movePosition(rb->position() - glm::vec3(0.f, 2.f, 0.f));
    }
    steps(1);
    // Pairs follow creation order, and within each pair the zone speaks first because it was made
    // before the spheres.
    EXPECT_EQ(journal, (std::vector<std::string>{"Zone trigger C", "C trigger Zone", "Zone trigger A", "A trigger Zone",
                                                 "Zone trigger B", "B trigger Zone"}));
}

TEST_F(PhysicsContacts, TimeScaleZeroHoldsEverythingStill) {
    ground();
    GameObject* ball = object("Ball", {0.f, 3.f, 0.f});
    sphere(ball, 0.5f);
    Rigidbody* rb = body(ball);
    ContactLog* l = log(ball);
    rb->setVelocity({1.f, -10.f, 0.f});

    // The velocity is set before the pause and must survive it: the ball neither moves on it nor
    // gains speed from gravity, hence the exact comparisons.
    Time::setTimeScale(0.f);
    steps(100);
    EXPECT_EQ(ball->transform().position(), glm::vec3(0.f, 3.f, 0.f));
    EXPECT_EQ(rb->velocity(), glm::vec3(1.f, -10.f, 0.f));
    EXPECT_TRUE(l->collisions.empty());

    Time::setTimeScale(1.f);
    // Time runs again at the kept 10 m/s downward, so the 2.5 m to the floor takes under a quarter
    // of this second.
    steps(50);
    EXPECT_EQ(l->collisions.size(), 1u);
}

} // namespace
} // namespace rw::test
