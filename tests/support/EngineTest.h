#pragma once
// Each test case starts from a fresh launch of the engine.
#include "platform/app/FrameLoop.h"

#include <gtest/gtest.h>

namespace rw::test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { resetEngine(); }
    void TearDown() override { resetEngine(); }
    static void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) FrameLoop::step(dt);
    }
};

} // namespace rw::test
