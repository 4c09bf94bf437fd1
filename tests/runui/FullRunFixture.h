#pragma once
// The game's own run scene, loaded from the game's build list with the services a frame of play
// needs (input, the interface's pointers, physics), for what only the whole scene shows: touches on
// the real HUD, the keyboard's buttons, the weather.
#include "EngineTest.h"

#include "content/BuildList.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scenes/SceneManager.h"
#include "platform/settings/Settings.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WidgetCommands.h"
#include "state/Keys.h"

#include <algorithm>
#include <string>

namespace rw::test {

class FullRun : public EngineTest {
protected:
    void SetUp() override {
        for (System* s : {static_cast<System*>(&InputState::get()), static_cast<System*>(&UiSystem::get()),
                          static_cast<System*>(&PhysicsSystem::get())}) {
            const auto& present = World::get().systems();
            if (std::find(present.begin(), present.end(), s) == present.end()) World::get().addSystem(s);
        }
        EngineTest::SetUp();
        content::installBuildList();
    }

    // A seasoned player's run (no opening hints), so the HUD is up from the first frame.
    static void openRun(int control = 1) {
        Settings::setInt(Keys::control, control);
        Settings::setInt(Keys::Infocount, 6);
        ASSERT_TRUE(SceneManager::loadNow(SceneManager::indexOf("GamePlay")));
        frames(2);
    }
    static GameObject* object(const std::string& name) { return GameObject::find(name); }
    static bool shown(const std::string& name) {
        GameObject* g = GameObject::find(name);
        return g && g->activeInHierarchy();
    }
    static glm::vec2 centreOf(const std::string& name) {
        GameObject* g = GameObject::find(name);
        EXPECT_NE(g, nullptr) << name;
        return g ? screenRectOf(*g).centre() : glm::vec2(-1.f);
    }
    static void press(const std::string& name) {
        const ui::CommandResult r = ui::pressButton(name);
        ASSERT_TRUE(r.ok) << r.error;
    }
    // A click on a toggle or button: pointer down and up on it.
    static void click(const std::string& name) {
        ASSERT_TRUE(ui::pointerDownOn(name).ok) << name;
        ASSERT_TRUE(ui::pointerUpOn(name).ok) << name;
    }
    static void tapKey(Key k) {
        InputState::get().tapKey(k);
        frames(2);
    }
    static int soundsNamed(const std::string& clip) {
        const auto& s = AudioSystem::get().sounds();
        return static_cast<int>(std::count_if(s.begin(), s.end(), [&](const SoundRecord& r) { return r.clip == clip; }));
    }
    static int taggedCount(const std::string& tag) { return static_cast<int>(GameObject::findGameObjectsWithTag(tag).size()); }
    static long logCount(const std::string& line) {
        return std::count_if(Log::lines().begin(), Log::lines().end(), [&](const LogLine& l) { return l.text == line; });
    }
};

} // namespace rw::test
