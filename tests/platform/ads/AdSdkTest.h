#pragma once
// A fresh launch with the simulated ad service at its defaults (every format fills after 0.5 s),
// and an object whose life the SDK subscriptions of a case hang on.
#include "EngineTest.h"

#include "platform/ads/AdSdks.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/scenes/SceneManager.h"

#include <functional>

namespace rw::test {

class AdSdkTest : public EngineTest {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        EngineTest::SetUp();
        owner = GameObject::create("Listener");
    }

    static SimulatedAds& sim() { return AdSdks::simulation(); }
    static void set(AdNetwork n, AdFormat f, const std::function<void(AdFormatSettings&)>& change) {
        AdFormatSettings s = sim().settings(n, f);
        change(s);
        sim().configure(n, f, s);
    }
    // Frames until `seconds` of frame time have passed.
    static void play(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5)); }

    GameObject* owner = nullptr;
};

} // namespace rw::test
