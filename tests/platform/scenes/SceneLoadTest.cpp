/*
 * Runs scene changes through a two-entry build list and checks when the old scene goes and the new
 * one wakes. The fixture starts each test in Menu; a test then requests a load and steps frames to
 * let it take effect before looking at the world. A global counter tells whether the Game scene's
 * object has been woken.
 */
#include "EngineTest.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/scenes/Scene.h"
#include "platform/scenes/SceneManager.h"
#include "platform/time/Time.h"

namespace rw::test {
namespace {

int awakeCount = 0;
struct Marker : Behaviour {
    RW_COMPONENT(Marker)
    void awake() override { ++awakeCount; }
};

class SceneLoad : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The counter outlives a test, so what an earlier one left is cleared before anything
        // loads.
        awakeCount = 0;
        SceneManager::setBuildList({{"Menu", {"Mainmenu"}, [](Scene&) { GameObject::create("menu"); }},
                                    {"Game", {}, [](Scene&) { GameObject::create("game")->addComponent<Marker>(); }}});
        SceneManager::loadNow(0);
    }
};

TEST_F(SceneLoad, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    auto op = SceneManager::loadSceneAsync("Game");
    ASSERT_TRUE(op);
    // Set before the first frame is stepped, or the load could activate during the five frames
    // below.
    op->allowSceneActivation = false;
    frames(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(awakeCount, 0);                       // built but asleep
    EXPECT_EQ(GameObject::find("game"), nullptr);   // and not visible to lookups
    EXPECT_NE(GameObject::find("menu"), nullptr);
    op->allowSceneActivation = true;
    frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    EXPECT_EQ(awakeCount, 1);
    EXPECT_EQ(GameObject::find("menu"), nullptr);
    EXPECT_EQ(World::get().activeScene()->name(), "Game");
}

TEST_F(SceneLoad, LoadByAliasIndexAndReload) {
    // Lets the level clock run past 0.4 seconds, so that the near-zero reading after a later load
    // shows a restart.
    frames(30);
    EXPECT_GT(Time::timeSinceLevelLoad(), 0.4f);
    EXPECT_TRUE(SceneManager::loadScene(1));
    frames(1);
    EXPECT_EQ(World::get().activeScene()->buildIndex(), 1);
    EXPECT_TRUE(SceneManager::loadScene("Mainmenu"));
    frames(1);
    EXPECT_EQ(World::get().activeScene()->name(), "Menu");
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.f, 1e-6);
    SceneManager::reloadScene();
    frames(1);
    EXPECT_EQ(World::get().activeScene()->name(), "Menu");
    EXPECT_FALSE(SceneManager::loadScene("Nowhere"));
    // The build list has only indexes 0 and 1.
    EXPECT_FALSE(SceneManager::loadScene(7));
}

} // namespace
} // namespace rw::test
