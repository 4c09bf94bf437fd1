#include "EngineTest.h"

#include "content/BuildList.h"
#include "enemies/SmartZombieController.h"
#include "enemies/ZombiestargetLeft.h"
#include "enemies/ZombiestargetRight.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/scenes/Scene.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scenes/SceneManager.h"
#include "platform/settings/Settings.h"
#include "run/GameController.h"
#include "run/playerCarControl.h"
#include "runui/Kel_IngameUiControl.h"
#include "state/Keys.h"

#include <algorithm>

namespace rw::test {
namespace {

class RunScene : public EngineTest {};

// The real run scene with its real vehicle: zombies leap on and ride it, and nothing shoots them.
// A location without traffic keeps a vehicle that drives straight from crashing.
TEST_F(RunScene, SmartZombiesLatchOntoTheVehicleAndDrainIt) {
    PhysicsSystem::get();
    content::installBuildList();
    Settings::setInt(Keys::Infocount, 6);
    Settings::setInt(Keys::location, 10);
    ASSERT_TRUE(SceneManager::loadNow(SceneManager::indexOf("GamePlay")));
    frames(2);
    ASSERT_TRUE(playerCarControl::Static);
    EXPECT_EQ(ZombiestargetLeft::Avalabletargets->size(), 2u) << "the vehicle's own lane targets";
    EXPECT_EQ(ZombiestargetRight::Avalabletargets->size(), 2u);
    auto latches = [] {
        return std::count_if(Log::lines().begin(), Log::lines().end(), [](const LogLine& l) { return l.text == "PlayerShit"; });
    };
    // A zombie leaps when its ray along its facing meets the vehicle's body, at its own origin's
    // height: the body must reach that low.
    bool leapt = false;
    int n = 0;
    while ((latches() == 0 || !leapt) && n++ < 40 * 60) {
        frames(1);
        for (const auto& root : World::get().activeScene()->roots()) {
            if (const auto* z = root->getComponent<SmartZombieController>())
                leapt = leapt || z->PresentState == SmartZombieController::ZombieStates::jumpToCar;
        }
    }
    EXPECT_TRUE(leapt) << "no zombie leapt at the vehicle in 40 s";
    ASSERT_GT(latches(), 0) << "no zombie latched on in 40 s";
    frames(60);
    EXPECT_LT(playerCarControl::Static->health, 1.f);
    EXPECT_TRUE(playerCarControl::Static->leftslots == 1 || playerCarControl::Static->rightslots == 1);
    // Each side keeps to its two targets however many come and go.
    const GameController* run = GameController::Static.get();
    EXPECT_LE(run->numberofzombiesleft, 2);
    EXPECT_LE(run->numberofzombiesright, 2);
    EXPECT_GE(run->numberofzombiesleft, 0);
    EXPECT_GE(run->numberofzombiesright, 0);
}

} // namespace
} // namespace rw::test
