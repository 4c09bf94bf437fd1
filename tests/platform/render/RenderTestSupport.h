#pragma once
// Drawing tests: a fresh launch with the render system and, where this machine has OpenGL without a
// display (EGL) or with one (Xvfb), an offscreen GL renderer for pictures. Tests that need pixels
// skip themselves when no GL can be had.
#include "EngineTest.h"
#include "platform/app/OffscreenGl.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"

#include <glm/glm.hpp>

#include <string>

namespace rw::test {

class RenderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RenderSystem::get().setOffscreenFactory(makeOffscreenRenderer);
    }
    // A picture of the world as it is now, or a skip when nothing can draw here.
    bool picture(Picture& out) {
        std::string error;
        if (RenderSystem::get().capture(1, out, error)) return true;
        lastError = error;
        return false;
    }
    static glm::ivec4 pixel(const Picture& p, int x, int yFromTop) {
        const std::size_t i = (static_cast<std::size_t>(yFromTop) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 4u;
        return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2], p.rgba[i + 3]};
    }
    std::string lastError;
};

#define RW_NEED_PICTURE(pic)                                                  \
    if (!picture(pic)) GTEST_SKIP() << "no OpenGL here: " << lastError

} // namespace rw::test
