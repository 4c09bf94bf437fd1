/*
 * Tests what surrounds the vehicle: road pieces that leap ahead, a timed prop spawner, skid trails
 * that fade once detached, and objects that remove themselves after a lifetime. Each fixture
 * builds a small scene with known positions and times, and the tests advance frames or physics
 * steps and look at positions, clone counts or whether an object still exists. Several of these
 * components take their settings when they start, so the order of setting a field and running a
 * frame matters.
 */
#include "RunTestSupport.h"

#include "content/gameplay/GamePlay.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/TrailRenderer.h"
#include "run/Destroy.h"
#include "run/Dust.h"
#include "run/ObjectCreatorOnScene.h"
#include "run/SkidTrail.h"
#include "run/Waygenerator.h"

#include <set>

namespace rw::test {
namespace {

// The run's road with a body that drives through it at a set speed.
class RoadPieces : public RunTest {
protected:
    GameObject* driver(const std::string& tag) {
        GameObject* g = GameObject::create("Driver");
        g->setTag(tag);
        auto* body = g->addComponent<Rigidbody>();
        body->setUseGravity(false);
        g->addComponent<BoxCollider>()->setSize(glm::vec3(1.f));
        auto* push = g->addComponent<Probe>();
        // Setting the velocity again in every fixed step keeps the speed at 60 whatever else acts
        // on the body, which is 1.2 units per 0.02 s step.
        push->onFixed = [body] { body->setVelocity(glm::vec3(0.f, 0.f, 60.f)); };
        return g;
    }
    // The piece must exist under this name, since the lookup's result is used directly.
    static float startOf(int piece) {
        return GameObject::find("RoadPiece_" + std::to_string(piece))->transform().position().z;
    }
};

TEST_F(RoadPieces, PiecesLeapfrogAheadOfThePlayer) {
    content::buildRoad();
    GameObject* car = driver("Player");
    const float length = 120.f;
    const float first = startOf(0);
    EXPECT_EQ(startOf(1), first + length);
    // Each pass of a trigger sends the piece behind two lengths on, so the road always goes on.
    std::vector<float> leaps;
    float last0 = startOf(0), last1 = startOf(1);
    // 1000 steps cover about 1200 units, ten piece lengths, so both pieces have to leap several
    // times.
    for (int i = 0; i < 1000; ++i) {
        steps(1);
        if (startOf(0) != last0) leaps.push_back(startOf(0) - last0);
        if (startOf(1) != last1) leaps.push_back(startOf(1) - last1);
        last0 = startOf(0);
        last1 = startOf(1);
        const float z = car->transform().position().z;
        // Two conditions keep the road under the player: one piece starts behind it, and the far
        // end of the front piece stays more than 60 units ahead.
        EXPECT_LT(std::min(startOf(0), startOf(1)), z);
        EXPECT_GT(std::max(startOf(0), startOf(1)) + length, z + 60.f);
    }
    ASSERT_GE(leaps.size(), 3u);
    for (float d : leaps) EXPECT_EQ(d, 2.f * length);
}

TEST_F(RoadPieces, OnlyATagContainingPlayerMovesAPiece) {
    content::buildRoad();
    const float before0 = startOf(0), before1 = startOf(1);
    driver("Untagged");
    // 300 steps carry the driver 360 units, three piece lengths, so it passes the triggers without
    // moving anything.
    steps(300);
    EXPECT_EQ(startOf(0), before0);
    EXPECT_EQ(startOf(1), before1);
    driver("PlayerCar");
    steps(300);
    EXPECT_NE(startOf(0), before0);
}

// A spawner around an owner, with templates that say which entry they were.
class Spawner : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        owner = GameObject::create("Owner");
        owner->setTag("Player");
        owner->transform().setPosition(glm::vec3(1.f, 2.f, 3.f));
        spawner = GameObject::create("Spawner")->addComponent<ObjectCreatorOnScene>();
        spawner->ObjectName = "Roadside";
        for (const char* n : {"PropA", "PropB", "PropC"}) {
            spawner->PrefabToCreate.emplace_back(n, [](GameObject& root) {
                // Far from the expected place, so a clone found at the owner's offset shows that
                // the spawner replaced the template's own position.
                root.transform().setPosition(glm::vec3(100.f));
            });
        }
        // Added to the owner's position (1, 2, 3) this gives (11, 2, 53).
        spawner->OffsetPosition = glm::vec3(10.f, 0.f, 50.f);
        spawner->startAtCreationTime = 0.5f;
        spawner->TimeDifferenceBetweenEachCreation = 0.25f;
        // This frame starts the spawner, which then holds its owner; the owner therefore has to
        // exist first.
        frames(1);
    }
    static int props() { return countRoots("PropA") + countRoots("PropB") + countRoots("PropC"); }
    GameObject* owner = nullptr;
    ObjectCreatorOnScene* spawner = nullptr;
};

TEST_F(Spawner, ClonesOnItsTimetableAtTheOwnersOffsetButNeverTheLastTemplate) {
    EXPECT_EQ(spawner->Owner.get(), owner);
    frames(120);
    EXPECT_EQ(props(), 0); // nothing until started
    spawner->StartCreatingObjects();
    frames(27); // 0.45 s
    EXPECT_EQ(props(), 0);
    // 33 frames make 0.55 s, just past the first creation at 0.5 s.
    frames(6);
    EXPECT_EQ(props(), 1);
    // 25 s at one clone every 0.25 s add 100 to the first one.
    frames(60 * 25);
    EXPECT_EQ(props(), 1 + 100);
    EXPECT_EQ(countRoots("PropC"), 0);
    // The pick between the two templates is random, so the bound sits far below the expected half
    // of 101.
    EXPECT_GT(countRoots("PropA"), 20);
    EXPECT_GT(countRoots("PropB"), 20);
    for (GameObject* g : rootsNamed("Prop")) EXPECT_EQ(g->transform().position(), glm::vec3(11.f, 2.f, 53.f));
}

TEST_F(Spawner, ADisabledSpawnerStopsAndDoesNotResumeByItself) {
    spawner->startAtCreationTime = 0.f;
    spawner->StartCreatingObjects();
    frames(30);
    const int made = props();
    EXPECT_GT(made, 0);
    spawner->setEnabled(false);
    // One second would bring about four clones if the timetable were still running, and the same
    // wait after enabling shows that only a new start call resumes it.
    frames(60);
    spawner->setEnabled(true);
    frames(60);
    EXPECT_EQ(props(), made);
    spawner->StartCreatingObjects();
    frames(30);
    EXPECT_GT(props(), made);
}

TEST_F(Spawner, ScatterPerAxis) {
    spawner->PrefabToCreate.resize(1); // a list of one always gives that one
    spawner->RandomizeOffsetAxis = {true, true, true};
    // The draw runs from 0 to this value and is then multiplied, so x lies in -4 to 0 and z, with
    // 10 and 2, in 0 to 20. A last value of 0 pins y to 0.
    spawner->RandomizeLastValueForX = 4.f;
    spawner->X_multipler = -1;
    spawner->RandomizeLastValueForY = 0.f;
    spawner->RandomizeLastValueForZ = 10.f;
    spawner->Z_multipler = 2;
    std::set<float> xs;
    for (int i = 0; i < 200; ++i) {
        const glm::vec3 s = spawner->GetRandomizeValues();
        EXPECT_LE(s.x, 0.f);
        EXPECT_GE(s.x, -4.f);
        EXPECT_EQ(s.y, 0.f);
        EXPECT_GE(s.z, 0.f);
        EXPECT_LE(s.z, 20.f);
        xs.insert(s.x);
    }
    // Whole-number draws could give at most five different x values, so this many shows a
    // continuous range.
    EXPECT_GT(xs.size(), 100u);
    spawner->CreateObject();
    EXPECT_EQ(countRoots("PropA"), 1);
    // The axis switches win over the limits, which are still set.
    spawner->RandomizeOffsetAxis = {false, false, false};
    EXPECT_EQ(spawner->GetRandomizeValues(), glm::vec3(0.f));
}

TEST_F(RunTest, SpawnerWithoutItsOwnerLogsAndClonesNothing) {
    auto* s = GameObject::create("Spawner")->addComponent<ObjectCreatorOnScene>();
    s->ObjectName = "Cacti";
    s->PrefabToCreate.emplace_back("Cactus", [](GameObject&) {});
    s->startAtCreationTime = 0.f;
    frames(1);
    s->StartCreatingObjects();
    frames(60);
    EXPECT_EQ(countRoots("Cactus"), 0);
    // Exactly one line after a second of frames: the failure is reported once and not at every
    // creation time.
    ASSERT_EQ(logLinesContaining("UNABLE TO FIND PLAYER FOR OBJECT CREATOR"), 1);
    const auto& lines = Log::lines();
    const auto it = std::find_if(lines.begin(), lines.end(), [](const LogLine& l) {
        return l.text.rfind("UNABLE", 0) == 0;
    });
    // The object name follows the message directly, with no space between them.
    EXPECT_EQ(it->text, "UNABLE TO FIND PLAYER FOR OBJECT CREATORCacti");
    EXPECT_EQ(it->level, LogLevel::Error);
}

// A skid trail on a vehicle: it lays points while it moves and fades only once detached.
class Skid : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        vehicle = GameObject::create("Vehicle");
        trailObject = GameObject::create("SkidTrail_L", vehicle);
        trail = trailObject->addComponent<TrailRenderer>();
        trail->time = 0.5f;
        trail->material.colour = glm::vec4(0.1f, 0.2f, 0.3f, 0.8f);
        auto* fade = trailObject->addComponent<SkidTrail>();
        fade->persistTime = 2.f;
        fade->fadeDuration = 1.f;
        frames(1);
    }
    GameObject* vehicle = nullptr;
    GameObject* trailObject = nullptr;
    TrailRenderer* trail = nullptr;
};

TEST_F(Skid, TrailLaysPointsAsItMovesAndForgetsOldOnes) {
    for (int i = 0; i < 30; ++i) {
        vehicle->transform().translate(glm::vec3(0.f, 0.f, 0.5f));
        frames(1);
    }
    // Points live half a second: about 30 frames' worth at 60 frames a second.
    EXPECT_GE(trail->points().size(), 29u);
    EXPECT_LE(trail->points().size(), 31u);
    frames(60);
    // The old points have expired while the trail still emits, which leaves a single one. With
    // emitting off that one goes too.
    EXPECT_EQ(trail->points().size(), 1u); // standing still lays nothing new
    trail->emitting = false;
    frames(60);
    EXPECT_TRUE(trail->points().empty());
}

TEST_F(Skid, AnAttachedTrailIsNeverFaded) {
    // 20 s is far beyond the 2 s of persistence plus 1 s of fading, so the parent is what holds
    // the fade back.
    frames(60 * 20);
    EXPECT_TRUE(trailObject->alive());
    EXPECT_EQ(trail->material.colour, glm::vec4(0.1f, 0.2f, 0.3f, 0.8f));
}

TEST_F(Skid, ADetachedTrailPersistsFadesAndGoes) {
    // The reference turns false once the object is destroyed, whereas the plain pointers in the
    // fixture do not show it.
    Ref<GameObject> watched(trailObject);
    trailObject->setParentObject(nullptr);
    // Noticed at the next once-a-second look, then 2 s at full colour, then a 1 s fade.
    frames(60 * 3);
    ASSERT_TRUE(watched);
    EXPECT_FLOAT_EQ(trail->material.colour.a, 0.8f);
    bool halfway = false;
    for (int i = 0; i < 60 * 2 && watched; ++i) {
        frames(1);
        // The trail goes with its object, so the loop has to leave before reading the material.
        if (!watched) break;
        const glm::vec4 c = trail->material.colour;
        EXPECT_FLOAT_EQ(c.r, 0.1f);
        EXPECT_FLOAT_EQ(c.b, 0.3f);
        // Half of the starting 0.8 is 0.4. A 1 s fade lowers alpha by about 0.013 a frame, so
        // several frames fall inside this window.
        if (c.a > 0.3f && c.a < 0.5f) halfway = true;
    }
    EXPECT_TRUE(halfway);
    frames(2);
    EXPECT_FALSE(watched);
}

TEST_F(RunTest, DestroyRemovesItsObjectAfterItsLifetime) {
    Ref<GameObject> a(GameObject::create("A"));
    a->addComponent<Destroy>();
    Ref<GameObject> b(GameObject::create("B"));
    b->addComponent<Destroy>()->lifetime = 0.5f; // a field set after creation no longer counts
    // 115 frames are 1.92 s and ten more make 2.08 s, on either side of the default 2 s life. B
    // lives just as long in spite of its 0.5.
    frames(60 * 2 - 5);
    EXPECT_TRUE(a);
    EXPECT_TRUE(b);
    frames(10);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    // Inside a template the field is set before the component wakes, so here 0.5 s holds and 35
    // frames, 0.58 s, are enough.
    Template quick("Quick", [](GameObject& root) { root.addComponent<Destroy>()->lifetime = 0.5f; });
    Ref<GameObject> c(instantiate(quick));
    frames(35);
    EXPECT_FALSE(c);
}

} // namespace
} // namespace rw::test
