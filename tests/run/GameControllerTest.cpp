/*
 * Tests how GameController fills the road as the player's vehicle advances. Most tests move a
 * plain tagged object along z, run a frame and count the marker clones among the scene's roots;
 * others call the spawn methods directly to leave the distance checks out. The controller keeps
 * one z for the last traffic and one for the last zombie, and a frame that spawns traffic spawns
 * no zombie. A second fixture has no tagged object and covers cloning the stored vehicle instead.
 */
#include "RunTestSupport.h"

#include "platform/core/Template.h"
#include "run/GameController.h"
#include "state/Keys.h"

#include <set>

namespace rw::test {
namespace {

// The builder does nothing, so a clone is an empty object that can be recognised by its name
// alone.
Template marker(const std::string& name) {
    return Template(name, [](GameObject&) {});
}

// A run controller with marker templates (one per traffic set, named after it) and a plain object
// tagged "Player" that the test moves by hand.
class RunController : public RunTest {
protected:
    // The tagged player and the templates must be in place before the closing frame, in which the
    // controller starts and looks for its vehicle. The player stands at the origin, so spawn
    // distances in the tests count from z 0.
    void SetUp() override {
        RunTest::SetUp();
        player = GameObject::create("Vehicle");
        player->setTag("Player");
        gc = GameObject::create("GameController")->addComponent<GameController>();
        gc->car1 = {marker("set1")};
        gc->car2 = {marker("set2")};
        gc->car3 = {marker("set3")};
        gc->car4 = {marker("set4")};
        gc->car5 = {marker("set5")};
        gc->car6 = {marker("set6")};
        gc->Zombies = {marker("chaser")};
        gc->NormalZombie = {marker("walker")};
        gc->explosionPrefab = marker("boom");
        frames(1);
    }
    void moveTo(float z) { player->transform().setPosition(glm::vec3(0.f, 0.f, z)); }
    int traffic() {
        int n = 0;
        for (int i = 1; i <= 6; ++i) n += countRoots("set" + std::to_string(i));
        return n;
    }

    GameObject* player = nullptr;
    GameController* gc = nullptr;
};

TEST_F(RunController, PublishesItselfAndUsesTheSceneVehicle) {
    EXPECT_EQ(GameController::Static.get(), gc);
    EXPECT_EQ(gc->playerobject.get(), player);
    EXPECT_EQ(gc->presentstate, GameController::ZombieCreateStates::left);
}

// Traffic needs more than 70 units since the last set: 70 gives nothing, 70.01 gives one. The
// clone is placed 50 ahead of the player, at 120.01, and LastPosition moves up to the player's z.
TEST_F(RunController, TrafficThresholdIsStrict) {
    gc->isGameStarted = true;
    moveTo(70.f);
    frames(1);
    EXPECT_EQ(traffic(), 0);
    moveTo(70.01f);
    frames(1);
    ASSERT_EQ(traffic(), 1);
    EXPECT_FLOAT_EQ(gc->LastPosition, 70.01f);
    const GameObject* clone = rootsNamed("set1").front();
    EXPECT_EQ(clone->transform().position(), glm::vec3(0.f, 0.f, 120.01f));
}

// At 75 both distances are exceeded, but the frame goes to traffic and finalposition stays 0. At
// 76 the player is just 1 past the last traffic, so the zombie that was held back gets its turn.
TEST_F(RunController, TrafficTakesPrecedenceAndTheZombieWaitsForALaterFrame) {
    gc->isGameStarted = true;
    moveTo(75.f);
    frames(1);
    EXPECT_EQ(traffic(), 1);
    EXPECT_EQ(countRoots("chaser"), 0);
    EXPECT_EQ(gc->finalposition, 0.f);
    moveTo(76.f);
    frames(1);
    EXPECT_EQ(countRoots("chaser"), 1);
    EXPECT_EQ(gc->finalposition, 76.f);
    EXPECT_EQ(traffic(), 1);
}

TEST_F(RunController, NothingSpawnsBeforeTheStartOrAfterTheEnd) {
    moveTo(500.f);
    frames(10);
    EXPECT_EQ(traffic() + countRoots("chaser") + countRoots("walker"), 0);
    // The vehicle drove during the opening, so the first frame of the run spawns traffic at once.
    gc->onGameStart();
    // The vehicle is already at 500, far more than 70 past the last traffic, so one frame is
    // enough.
    frames(1);
    EXPECT_EQ(traffic(), 1);
    gc->isgameOver = true;
    moveTo(1000.f);
    frames(10);
    EXPECT_EQ(traffic(), 1);
    EXPECT_EQ(countRoots("chaser") + countRoots("walker"), 0);
}

TEST_F(RunController, LocationPicksTheTrafficSet) {
    const struct {
        int location;
        const char* set; // null: nothing
    } cases[] = {{0, "set1"}, {1, "set2"}, {2, "set2"}, {3, "set4"},  {4, "set5"},  {5, "set3"}, {6, "set6"},
                 {7, "set4"}, {8, "set6"}, {9, "set4"}, {10, nullptr}, {-1, nullptr}};
    gc->isGameStarted = true;
    float z = 0.f;
    // Steps of 71 clear the 70 threshold once per case. Clones of earlier cases are still on the
    // road, as 12 frames are far less than their 15 seconds, so the counts are compared with those
    // taken just before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        Settings::setInt(Keys::location, c.location);
        // A case that expects nothing has a null name, which must not reach countRoots.
        const int before = c.set ? countRoots(c.set) : 0;
        const int allBefore = traffic();
        z += 71.f;
        moveTo(z);
        frames(1);
        if (c.set) {
            EXPECT_EQ(countRoots(c.set), before + 1);
            EXPECT_EQ(traffic(), allBefore + 1);
        } else {
            EXPECT_EQ(traffic(), allBefore);
        }
    }
}

TEST_F(RunController, OutOfRangeLocationStillSpawnsZombies) {
    Settings::setInt(Keys::location, 42);
    gc->isGameStarted = true;
    moveTo(71.f);
    frames(1);
    // 92 is 21 past the previous frame's 71, too little for new traffic, which leaves this frame
    // free for a zombie.
    moveTo(92.f);
    frames(1);
    EXPECT_EQ(traffic(), 0);
    EXPECT_EQ(countRoots("chaser"), 1);
}

// From a player at z 10 the left chaser appears 40 ahead, the right one 30 and walkers 20. The
// phase is set by hand before calling ZombieCreating, so neither the side cycle nor the distance
// matters here.
TEST_F(RunController, ZombiePlacesPerPhase) {
    moveTo(10.f);
    gc->presentstate = GameController::ZombieCreateStates::left;
    gc->ZombieCreating();
    gc->presentstate = GameController::ZombieCreateStates::right;
    gc->ZombieCreating();
    const auto chasers = rootsNamed("chaser");
    ASSERT_EQ(chasers.size(), 2u);
    EXPECT_EQ(chasers[0]->transform().position(), glm::vec3(-3.5f, -0.406f, 50.f));
    EXPECT_EQ(chasers[1]->transform().position(), glm::vec3(3.5f, -0.406f, 40.f));
    EXPECT_EQ(gc->numberofzombiesleft, 1);
    EXPECT_EQ(gc->numberofzombiesright, 1);

    // Walkers stand on a whole x from -2 to 3 and go after 12 s.
    gc->presentstate = GameController::ZombieCreateStates::middle;
    std::set<int> xs;
    // With 200 even draws from six places, the chance that one of them never turns up is about 1
    // in 10^15, so the exact set comparison below is stable.
    for (int i = 0; i < 200; ++i) gc->ZombieCreating();
    for (GameObject* w : rootsNamed("walker")) {
        const glm::vec3 p = w->transform().position();
        EXPECT_EQ(p.y, -0.406f);
        EXPECT_EQ(p.z, 30.f);
        xs.insert(static_cast<int>(p.x));
        // The cast above cuts off fractions; this check makes sure there were none to cut.
        EXPECT_EQ(p.x, static_cast<float>(static_cast<int>(p.x)));
    }
    EXPECT_EQ(xs, (std::set<int>{-2, -1, 0, 1, 2, 3}));
    // 690 frames are 11.5 s and the 60 after them make 12.5 s, so the removal at 12 s falls
    // between the two counts.
    frames(60 * 12 - 30);
    EXPECT_EQ(countRoots("walker"), 200);
    frames(60);
    EXPECT_EQ(countRoots("walker"), 0);
    EXPECT_EQ(countRoots("chaser"), 2); // chasers remove themselves, nothing schedules them
}

// The limit goes by numberofzombiesleft, not by the clones that exist. The third left call is
// refused at 2, while the right and middle phases still spawn. Lowering the counter without
// destroying a clone lets a fourth chaser appear.
TEST_F(RunController, TwoLeftChasersBlockLeftSpawnsUntilOneGoes) {
    gc->presentstate = GameController::ZombieCreateStates::left;
    gc->ZombieCreating();
    gc->ZombieCreating();
    gc->ZombieCreating();
    EXPECT_EQ(countRoots("chaser"), 2);
    EXPECT_EQ(gc->numberofzombiesleft, 2);
    gc->presentstate = GameController::ZombieCreateStates::right;
    gc->ZombieCreating();
    gc->presentstate = GameController::ZombieCreateStates::middle;
    gc->ZombieCreating();
    EXPECT_EQ(countRoots("chaser"), 3);
    EXPECT_EQ(countRoots("walker"), 1);
    gc->numberofzombiesleft -= 1; // what a chasing zombie does when it is disabled
    gc->presentstate = GameController::ZombieCreateStates::left;
    gc->ZombieCreating();
    EXPECT_EQ(countRoots("chaser"), 4);
}

TEST_F(RunController, TrafficGoesAfterFifteenSecondsUnlessTheRunIsOver) {
    gc->isGameStarted = true;
    moveTo(71.f);
    frames(1);
    // The set is still there 890 frames after its spawn and gone after 910, on either side of 900
    // frames or 15 s.
    frames(60 * 15 - 10);
    EXPECT_EQ(traffic(), 1);
    frames(20);
    EXPECT_EQ(traffic(), 0);
    gc->isgameOver = true;
    // Called directly, because with the run over the controller's own frames spawn nothing. This
    // set must outlast the 15 s and is still there after 20.
    gc->CreateCars();
    frames(60 * 20);
    EXPECT_EQ(traffic(), 1);
}

// The cycle is 2 s left, 1.5 s right and 1 s middle, so it changes at 2, 3.5, 4.5 and 6.5 s.
// Samples are taken 0.1 s to either side. The run is never started here: the cycle turns without
// it.
TEST_F(RunController, SideCycleTimings) {
    using S = GameController::ZombieCreateStates;
    // Started in the setup frame; sample just before and after each change.
    const struct {
        double at;
        S expect;
    } timeline[] = {{1.9, S::left}, {2.1, S::right}, {3.4, S::right}, {3.6, S::middle},
                    {4.4, S::middle}, {4.6, S::left}, {6.6, S::right}};
    double now = 1.0 / 60.0;
    for (const auto& t : timeline) {
        while (now < t.at) {
            frames(1);
            now += 1.0 / 60.0;
        }
        EXPECT_EQ(gc->presentstate, t.expect) << "at " << t.at;
    }
}

TEST_F(RunController, ExplosionAtTheGivenPose) {
    const glm::quat rot = eulerToQuat(glm::vec3(0.f, 30.f, 0.f));
    gc->CreateExplosion(glm::vec3(1.f, 2.f, 3.f), rot);
    const auto booms = rootsNamed("boom");
    ASSERT_EQ(booms.size(), 1u);
    EXPECT_EQ(booms[0]->transform().position(), glm::vec3(1.f, 2.f, 3.f));
    frames(600);
    EXPECT_EQ(countRoots("boom"), 1); // its removal is the template's business
}

// Without an object tagged "Player" the stored vehicle is cloned at the template's own pose.
class VehiclePlacement : public RunTest {
protected:
    // The templates can be added after the component because the controller does not start until
    // the next frame. A test must therefore set VehicleIndex before running that frame.
    GameController* makeController(int templates) {
        auto* c = GameObject::create("GameController")->addComponent<GameController>();
        for (int i = 0; i < templates; ++i) {
            c->playerCars.emplace_back("car" + std::to_string(i), [](GameObject& root) {
                root.transform().setPosition(glm::vec3(0.f, -0.443f, 5.f));
            });
        }
        return c;
    }
};

TEST_F(VehiclePlacement, ClonesTheStoredVehicle) {
    Settings::setInt(Keys::VehicleIndex, 2);
    GameController* c = makeController(3);
    frames(1);
    ASSERT_TRUE(c->playerobject);
    EXPECT_EQ(c->playerobject->name(), "car2(Clone)");
    // Both distances start from the vehicle's own z of 5, not from 0, so its starting place does
    // not count as road already driven.
    EXPECT_EQ(c->LastPosition, 5.f);
    EXPECT_EQ(c->finalposition, 5.f);
}

TEST_F(VehiclePlacement, AStoredIndexWithoutATemplateFallsBackToVehicleZero) {
    // Three templates have indices 0 to 2: 3 is the first one past the end, and -1 checks the
    // lower side.
    for (int stored : {3, -1, 1000}) {
        SCOPED_TRACE(stored);
        resetEngine();
        Settings::setInt(Keys::VehicleIndex, stored);
        GameController* c = makeController(3);
        frames(1);
        ASSERT_TRUE(c->playerobject);
        EXPECT_EQ(c->playerobject->name(), "car0(Clone)");
        EXPECT_EQ(logLinesContaining("VehicleIndex " + std::to_string(stored) + " has no vehicle template"), 1);
    }
}

TEST_F(VehiclePlacement, NoVehicleAtAllIsLoggedAndNothingSpawns) {
    GameController* c = makeController(0);
    frames(1);
    c->isGameStarted = true;
    // Five more frames with the run started must cope with the missing vehicle and not repeat the
    // log line.
    frames(5);
    EXPECT_FALSE(c->playerobject);
    EXPECT_EQ(logLinesContaining("GameController has no player vehicle"), 1);
}

} // namespace
} // namespace rw::test
