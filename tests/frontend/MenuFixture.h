#pragma once
// A bare menu for the front end's tests: input, a sound manager whose clicks can be counted, and
// panels made on demand. Each case builds only the panels it needs.
#include "EngineTest.h"
#include "tests/platform/audio/AudioTestSupport.h"

#include "frontend/SoundController.h"
#include "platform/app/Application.h"
#include "platform/app/Network.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <string>

namespace rw::test {

class FrontEnd : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        World::get().addSystem(&InputState::get());
        Application::clearQuit();
        makeSoundManager();
    }
    void TearDown() override {
        Application::clearQuit();
        Network::overrideReachable(-1);
        EngineTest::TearDown();
    }

    // Clicks are "Click", second clicks "Click2"; three pool sources as the menu has.
    void makeSoundManager() {
        GameObject* g = GameObject::create("SoundManager");
        sound = g->addComponent<SoundController>();
        sound->ClickSound = clipOf("Click", 0.05);
        sound->ClickSound2 = clipOf("Click2", 0.05);
        for (int i = 0; i < 3; ++i) {
            auto* s = GameObject::create("Pool" + std::to_string(i), g)->addComponent<AudioSource>();
            s->setPlayOnAwake(false);
            sound->audioSources.emplace_back(s);
        }
        SoundController::Static = sound;
    }

    static GameObject* panel(const std::string& name, bool active, GameObject* parent = nullptr) {
        GameObject* g = GameObject::create(name, parent);
        g->setActive(active);
        return g;
    }
    // Every play of a clip since launch.
    static long played(const std::string& clip) {
        const auto& s = AudioSystem::get().sounds();
        return std::count_if(s.begin(), s.end(), [&](const SoundRecord& r) { return r.clip == clip; });
    }
    static long logged(const std::string& text) {
        const auto& l = Log::lines();
        return std::count_if(l.begin(), l.end(), [&](const LogLine& line) { return line.text.find(text) != std::string::npos; });
    }
    static long warnings() {
        const auto& l = Log::lines();
        return std::count_if(l.begin(), l.end(), [](const LogLine& line) { return line.level != LogLevel::Info; });
    }

    SoundController* sound = nullptr;
};

} // namespace rw::test
