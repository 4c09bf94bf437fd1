#pragma once
// Shared pieces of the showroom tests: a fresh launch with input, interface and physics, and a
// pointer that presses and lets go at a point of the 3D scene as a camera sees it.
#include "EngineTest.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <string>

namespace rw::test {

class ShowroomTest : public EngineTest {
protected:
    void SetUp() override {
        World::get().addSystem(&InputState::get());
        World::get().addSystem(&UiSystem::get());
        World::get().addSystem(&PhysicsSystem::get());
        EngineTest::SetUp();
    }

    static glm::vec2 pixelOf(const Camera& camera, const GameObject& object) {
        return glm::vec2(camera.worldToScreenPoint(object.transform().position()));
    }
    // The primary pointer goes down (or up) at a pixel; the next frame sees the edge.
    static void pointerAt(glm::vec2 pixel, bool down) {
        InputState::get().setPointer(pixel, down);
        frames(1);
    }
    static void tapAt(glm::vec2 pixel) {
        pointerAt(pixel, true);
        pointerAt(pixel, false);
    }

    static int logLinesContaining(const std::string& text) {
        const auto& lines = Log::lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) {
            return l.text.find(text) != std::string::npos;
        }));
    }
};

} // namespace rw::test
