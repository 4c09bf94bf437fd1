/*
 * Runs the real game content instead of markers. Scenes are loaded through the installed build
 * list, and their objects are looked up by name, tag or path. Two tests go through the vehicle and
 * traffic templates one at a time, checking the parts the run code depends on and that the widest
 * vehicle can get through every row of wrecks. The last two play whole scenes, one until the
 * vehicle crashes and one until the walls freeze the test car.
 */
#include "RunTestSupport.h"

#include "content/BuildList.h"
#include "content/gameplay/GamePlay.h"
#include "content/tuning/RoadTuning.h"
#include "content/tuning/VehicleTuning.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scenes/SceneManager.h"
#include "run/Car.h"
#include "run/GameController.h"
#include "run/PlayerCamera.h"
#include "run/playerCarControl.h"
#include "state/Keys.h"

#include <map>

namespace rw::test {
namespace {

class GamePlayScene : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        content::installBuildList();
    }
    // ASSERT_TRUE leaves load alone when it fails, not the test that called it, which is why the
    // tests go on to check the objects they look up.
    static void load(const std::string& name) { ASSERT_TRUE(SceneManager::loadNow(SceneManager::indexOf(name))); }
};

TEST_F(GamePlayScene, BuildIndicesAndTheVehicleFromTheStore) {
    EXPECT_EQ(SceneManager::indexOf("GamePlay"), 4);
    EXPECT_EQ(SceneManager::indexOf("TestDrive"), 5);
    // Must be stored before the scene is loaded, since the controller picks the vehicle when it
    // starts. Index 6 is the SUV02 template.
    Settings::setInt(Keys::VehicleIndex, 6);
    load("GamePlay");
    frames(1);
    GameObject* player = GameObject::findWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name(), "SUV02(Clone)");
    EXPECT_EQ(GameController::Static->playerobject.get(), player);
    EXPECT_EQ(playerCarControl::Static->gameObject().name(), "SUV02(Clone)");
    Transform* camTarget = player->transform().find("CamTarget");
    ASSERT_NE(camTarget, nullptr);
    EXPECT_EQ(PlayerCamera::targetTrans.value.get(), &camTarget->gameObject());
    for (const char* path : {"CameraRig/MainCamera", "Road/RoadPiece_0/LeapTrigger", "Road/RoadPiece_1/Surface",
                             "GameController", "RoadsideLeft", "RoadsideRight", "SoundController/BGSound"}) {
        SCOPED_TRACE(path);
        const std::string p = path;
        std::size_t from = 0, slash = p.find('/');
        GameObject* g = GameObject::find(p.substr(0, slash));
        // The first name is looked up in the whole scene, the later ones child by child. For
        // "CameraRig/MainCamera" the slash is at 9, so the root is CameraRig, from becomes 10 and
        // the rest of the string is the child's name. A path without a slash skips the loop, and a
        // missing child ends it with null.
        while (g && slash != std::string::npos) {
            from = slash + 1;
            slash = p.find('/', from);
            Transform* next = g->transform().find(p.substr(from, slash == std::string::npos ? slash : slash - from));
            g = next ? &next->gameObject() : nullptr;
        }
        EXPECT_NE(g, nullptr);
    }
    EXPECT_EQ(logLinesContaining("UNABLE TO FIND PLAYER"), 0);
}

TEST_F(GamePlayScene, EveryVehicleCarriesWhatTheRunNeeds) {
    const auto vehicles = content::vehicleTemplates();
    ASSERT_EQ(vehicles.size(), 10u);
    float lastSpeed = 0.f;
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        SCOPED_TRACE(vehicles[i].name());
        GameObject* v = instantiate(vehicles[i]);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->tag(), "Player");
        EXPECT_NE(v->getComponent<Rigidbody>(), nullptr);
        auto* car = v->getComponent<playerCarControl>();
        ASSERT_NE(car, nullptr);
        // The product of the two fields stands for the forward speed. It must rise strictly from
        // one vehicle to the next, so reordering the templates breaks this test, and the first
        // vehicle must be above 0.
        const float forward = car->carSpeed * car->turnSpeed;
        EXPECT_GT(forward, lastSpeed);
        lastSpeed = forward;
        ASSERT_EQ(car->limits.size(), 2u);
        // The tuning table is read with the template's index, so both lists must keep the same
        // order. The limits hold for the vehicle's middle; half the width on top must still lie
        // inside the road edge.
        const float halfWidth = content::tuning::kVehicles[i].width * 0.5f;
        EXPECT_LT(car->limits[1] + halfWidth, content::tuning::kRoadHalfWidth);
        EXPECT_GT(car->limits[0] - halfWidth, -content::tuning::kRoadHalfWidth);
        // This search covers the whole scene. Exactly two are found because the previous vehicle
        // is destroyed at the end of its pass.
        EXPECT_EQ(GameObject::findGameObjectsWithTag("ZombiePositionLeft").size(), 2u);
        EXPECT_EQ(GameObject::findGameObjectsWithTag("ZombiePositionRight").size(), 2u);
        for (GameObject* t : GameObject::findGameObjectsWithTag("ZombiePositionLeft")) {
            auto* c = t->getComponent<Collider>();
            ASSERT_NE(c, nullptr);
            EXPECT_TRUE(c->isTrigger());
            EXPECT_TRUE(t->transform().isChildOf(v->transform()));
        }
        for (auto* m : {car->BulletPosition1.get(), car->BulletPosition2.get(), car->BulletPosition3.get(),
                        car->BulletPosition4.get(), car->camTarget.get(), car->parent.get()})
            EXPECT_NE(m, nullptr);
        EXPECT_EQ(car->skid_marks.size(), 2u);
        EXPECT_EQ(car->wheelObjs.size(), 4u);
        int runOver = 0;
        // Counts direct children alone: one trigger must carry carTrigger in its name, as a second
        // would make a run-over count twice.
        for (const auto& ch : v->children()) {
            if (ch->name().find("carTrigger") != std::string::npos && ch->getComponent<Collider>()->isTrigger()) ++runOver;
        }
        EXPECT_EQ(runOver, 1);
        World::get().destroyImmediate(*v);
    }
}

// Every row of every traffic template leaves a gap that the widest vehicle can reach and pass.
TEST_F(GamePlayScene, EveryTrafficRowLeavesAPassableGap) {
    // The greatest width and the smallest lane limit may come from different vehicles. A gap that
    // suits this pair suits every vehicle in the table.
    float widest = 0.f, reach = 100.f;
    for (const auto& v : content::tuning::kVehicles) {
        widest = std::max(widest, v.width);
        reach = std::min(reach, v.laneLimit);
    }
    int rows = 0;
    for (int set = 0; set < 6; ++set) {
        for (const Template& t : content::trafficSet(set)) {
            SCOPED_TRACE(t.name());
            GameObject* clone = instantiate(t, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
            std::map<float, std::vector<std::pair<float, float>>> byRow; // z -> occupied x ranges
            for (auto* c : clone->getComponentsInChildren<BoxCollider>()) {
                GameObject& g = c->gameObject();
                // Wrecks are solid boxes, each inside a larger trigger zone on its parent. The
                // zone has to stick out in x and z so that a vehicle can enter it without touching
                // the wreck.
                if (g.tag() == "EnemyCars") {
                    EXPECT_FALSE(c->isTrigger());
                    ASSERT_NE(g.parentObject(), nullptr);
                    EXPECT_EQ(g.parentObject()->tag(), "Damagecars");
                    auto* zone = g.parentObject()->getComponent<BoxCollider>();
                    ASSERT_NE(zone, nullptr);
                    EXPECT_TRUE(zone->isTrigger());
                    EXPECT_GT(zone->size().x, c->size().x);
                    EXPECT_GT(zone->size().z, c->size().z);
                    const float x = g.transform().position().x;
                    // Wrecks belong to one row when their z is exactly equal. One at x 2 with a
                    // box 1.8 wide occupies 1.1 to 2.9.
                    byRow[g.transform().position().z].push_back({x - c->size().x / 2.f, x + c->size().x / 2.f});
                }
            }
            EXPECT_FALSE(byRow.empty());
            for (auto& [z, taken] : byRow) {
                ++rows;
                // Free stretches between the wrecks and the road's edges.
                std::sort(taken.begin(), taken.end());
                float from = -content::tuning::kRoadHalfWidth;
                bool passable = false;
                // An empty range at the right edge, added after the sort so that it comes last,
                // makes the loop measure the stretch beyond the last wreck too.
                taken.push_back({content::tuning::kRoadHalfWidth, content::tuning::kRoadHalfWidth});
                for (const auto& [a, b] : taken) {
                    // lo and hi bound where the vehicle's middle may be, with 0.2 to spare on both
                    // sides. For a width of 2 and a free stretch from -2 to 2 they are -0.8 and
                    // 0.8, provided the reach allows it. A stretch narrower than 2.4 gives lo
                    // above hi and does not count.
                    const float lo = std::max(from + widest / 2.f + 0.2f, -reach);
                    const float hi = std::min(a - widest / 2.f - 0.2f, reach);
                    if (lo <= hi) passable = true;
                    // Ranges may overlap, and one that starts later can end earlier; taking the
                    // larger end keeps covered road from counting as free.
                    from = std::max(from, b);
                }
                EXPECT_TRUE(passable) << "row at z " << z;
            }
            World::get().destroyImmediate(*clone);
        }
    }
    // Guards against passing with hardly anything checked, for instance when the traffic sets come
    // back empty.
    EXPECT_GE(rows, 30);
}

TEST_F(GamePlayScene, ARunPopulatesTheRoadAndEndsAtAWreck) {
    Settings::setInt(Keys::location, 9);
    Settings::setInt(Keys::Infocount, 10); // no opening delay
    load("GamePlay");
    frames(2);
    ASSERT_TRUE(GameController::Static);
    EXPECT_TRUE(GameController::Static->isGameStarted);
    playerCarControl* car = playerCarControl::Static.get();
    ASSERT_NE(car, nullptr);
    // Hold the wheel straight: sooner or later a row blocks the middle lane.
    int traffic = 0, set4 = 0;
    // Gives up after a minute of frames. A run without a crash then fails on the state check
    // below.
    for (int i = 0; i < 60 * 60 && car->presentstate != playerCarControl::PlayercarStates::none; ++i) {
        frames(1);
        int now = 0;
        for (const char* n : {"car1", "car2", "car3", "car4", "car5", "car6"}) {
            const int c = countRoots(n);
            now += c;
            if (std::string(n) == "car4") set4 = std::max(set4, c);
        }
        // The peak is kept because sets are removed again while the run goes on, and the count at
        // the end could miss them.
        traffic = std::max(traffic, now);
    }
    EXPECT_GT(traffic, 0);
    EXPECT_EQ(traffic, set4); // location 9 drives set car4 only
    // Whichever zombie templates the scene holds, the run has spawned some of them.
    const GameController& gc = *GameController::Static;
    ASSERT_FALSE(gc.Zombies.empty());
    ASSERT_FALSE(gc.NormalZombie.empty());
    // Chasers are counted through the controller's two counters and walkers through their clones.
    // The sum is tested because the mix depends on which phase the cycle was in when a zombie was
    // due.
    EXPECT_GT(gc.numberofzombiesleft + gc.numberofzombiesright + countRoots(gc.NormalZombie[0].name()), 0);
    EXPECT_GT(countRoots("Tree") + countRoots("Rock") + countRoots("FencePost"), 0);
    EXPECT_EQ(car->presentstate, playerCarControl::PlayercarStates::none);
    EXPECT_TRUE(GameController::Static->isgameOver);
    EXPECT_EQ(countRoots("Explosion"), 1);
    EXPECT_EQ(PlayerCamera::currentCamState.value, CameraStates::gameEnd);
    EXPECT_GT(soundsNamed("crash"), 0);
    for (const LogLine& l : Log::lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

TEST_F(GamePlayScene, TestDriveRollsUntilTheWallsFreezeIt) {
    load("TestDrive");
    GameObject* car = GameObject::find("TestCar");
    ASSERT_NE(car, nullptr);
    auto* body = car->getComponent<Rigidbody>();
    // Two seconds are enough to be rolling but too few to reach a wall. The 20 after them must
    // bring the car past z 40 and into the bounds.
    frames(60 * 2);
    EXPECT_GT(car->getComponent<Car>()->carDotProduct, 1.f);
    EXPECT_FALSE(body->isKinematic());
    const glm::vec3 tyre = GameObject::find("TestCar")->transform().find("Tyre_FL")->position();
    EXPECT_LT(tyre.y, 1.f);
    frames(60 * 20);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(car->getComponent<Car>()->isonce);
    EXPECT_GT(car->transform().position().z, 40.f);
}

} // namespace
} // namespace rw::test
