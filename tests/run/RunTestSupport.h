#pragma once
// Shared pieces of the run-core tests: a fresh launch with the services a run needs, and small
// helpers to read what happened.
#include "EngineTest.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scenes/Scene.h"
#include "platform/settings/Settings.h"
#include "platform/time/Time.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace rw::test {

class RunTest : public EngineTest {
protected:
    void SetUp() override {
        World::get().addSystem(&InputState::get());
        World::get().addSystem(&UiSystem::get());
        World::get().addSystem(&PhysicsSystem::get());
        EngineTest::SetUp();
        InputState::get().setAcceleration(glm::vec3(0.f, 0.f, -1.f));
    }

    // Frames of exactly one fixed step each, so "the next physics step" is "the next frame".
    static void steps(int n) { frames(n, 0.02); }

    static int soundsNamed(const std::string& clip) {
        const auto& s = AudioSystem::get().sounds();
        return static_cast<int>(std::count_if(s.begin(), s.end(), [&](const SoundRecord& r) { return r.clip == clip; }));
    }

    static int logLinesContaining(const std::string& text) {
        const auto& lines = Log::lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) {
            return l.text.find(text) != std::string::npos;
        }));
    }

    // Every live root object whose name starts with the prefix (clones are named template + "(Clone)").
    static std::vector<GameObject*> rootsNamed(const std::string& prefix) {
        std::vector<GameObject*> out;
        for (Scene* s : World::get().loadedScenes()) {
            for (const auto& r : s->roots()) {
                if (r->alive() && !r->destroyQueued() && r->name().rfind(prefix, 0) == 0) out.push_back(r.get());
            }
        }
        return out;
    }
    static int countRoots(const std::string& prefix) { return static_cast<int>(rootsNamed(prefix).size()); }
};

// Runs a callback from a given hook of a behaviour, for probes that look at state at a precise
// point of the frame. Created before the object it watches, it runs before it.
class Probe : public Behaviour {
public:
    RW_COMPONENT(Probe)
    std::function<void()> onFixed;
    std::function<void()> onUpdate;
    void fixedUpdate() override {
        if (onFixed) onFixed();
    }
    void update() override {
        if (onUpdate) onUpdate();
    }
};

} // namespace rw::test
