#pragma once
// The smallest run scene the run interface needs: the sound manager, a vehicle tagged "Player"
// (no body, so it stays where it is), the run controller, a camera that eases its field of view,
// and the HUD exactly as the game builds it. A tiny build list lets the back key, "Home" and
// "PlayAgain" load real scenes.
#include "EngineTest.h"

#include "content/gameplay/Hud.h"
#include "content/scenes/Scenes.h"
#include "frontend/SoundController.h"
#include "platform/log/Log.h"
#include "platform/app/Network.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scenes/Scene.h"
#include "platform/scenes/SceneManager.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetCommands.h"
#include "run/CameraFieldOfViewChange.h"
#include "run/GameController.h"
#include "run/playerCarControl.h"
#include "runui/Kel_IngameUiControl.h"

#include <algorithm>
#include <functional>
#include <string>

namespace rw::test {

// Stands in for the interstitial mediation on the ad object; the HUD reaches it by class name only.
class CountingInterstitial : public Behaviour {
public:
    const char* className() const override { return "AdCallScriptsInterstitialAll"; }
    static inline int shown = 0;
    void ShowAllInterstitialAds() { ++shown; }
    const CallTable& calls() const override {
        static const CallTable table =
            CallTable().on("ShowAllInterstitialAds", &CountingInterstitial::ShowAllInterstitialAds);
        return table;
    }
};

class RunScene : public EngineTest {
protected:
    static constexpr double kDt = 1.0 / 64.0; // 2.5 s and 0.5 s are whole numbers of frames
    static constexpr int kRunIndex = 2;

    void SetUp() override {
        EngineTest::SetUp();
        const auto& s = World::get().systems();
        if (std::find(s.begin(), s.end(), &InputState::get()) == s.end()) World::get().addSystem(&InputState::get());
        CountingInterstitial::shown = 0;
        SceneManager::setBuildList({
            {"Splash", {}, [](Scene&) {}},
            {"MainMenu", {"Mainmenu"}, [](Scene&) {}},
            {"GamePlay", {}, [](Scene&) { buildRun(); }},
        });
    }
    void TearDown() override {
        Network::overrideReachable(-1);
        EngineTest::TearDown();
    }

    static void buildRun() {
        buildSoundManager();
        GameObject* car = GameObject::create("Vehicle");
        car->setTag("Player");
        car->addComponent<playerCarControl>();
        GameObject::create("GameController")->addComponent<GameController>();
        GameObject* cam = GameObject::create("Camera");
        cam->addComponent<Camera>()->fieldOfView = 60.f;
        cam->addComponent<CameraFieldOfViewChange>()->SpeedtoChange = 2.f;
        GameObject* ads = GameObject::create("AdCallScriptPrefab");
        ads->addComponent<CountingInterstitial>();
        content::buildRunHud(nullptr);
    }
    static GameObject* buildSoundManager() { return content::buildSoundManager(); }

    // Loads the run scene and plays its first frame.
    Kel_IngameUiControl* openRun() {
        SceneManager::loadNow(kRunIndex);
        frames(1, kDt);
        return Kel_IngameUiControl::Static.get();
    }
    static void seconds(double s) { frames(static_cast<int>(s / kDt + 0.5), kDt); }
    static void press(const std::string& name) { ASSERT_TRUE(ui::pressButton(name).ok) << ui::pressButton(name).error; }
    static void tapBack() {
        InputState::get().tapKey(Key::Escape);
        frames(2, kDt); // down in the first frame, released in the second
    }
    static GameObject* object(const std::string& name) { return GameObject::find(name); }
    static bool shown(const std::string& name) {
        GameObject* g = GameObject::find(name);
        return g && g->activeInHierarchy();
    }
    static std::string text(const std::string& name) {
        GameObject* g = GameObject::find(name);
        Text* t = g ? g->getComponent<Text>() : nullptr;
        return t ? t->text() : "<no label " + name + ">";
    }
    static GameController* run() { return GameController::Static.get(); }
    static playerCarControl* car() { return playerCarControl::Static.get(); }
    static std::string scene() {
        Scene* s = World::get().activeScene();
        return s ? s->name() : "";
    }
    static SoundController* sound() { return SoundController::Static.get(); }
    static long logCount(const std::string& line) {
        return std::count_if(Log::lines().begin(), Log::lines().end(), [&](const LogLine& l) { return l.text == line; });
    }
};

} // namespace rw::test
