/*
 * Checks three lighting behaviours on small scenes built by hand, reading a light's intensity or
 * an object's active flag after a set number of frames. SmoothLights advances with physics, so its
 * cases go through steps(), which makes each frame one fixed step long, and they use its log lines
 * as a second record of how many steps ran. The other two are polled by ordinary frames: one
 * follows GameSettings::isLight, the other swaps two objects according to whether the cars can be
 * seen.
 */
#include "EngineTest.h"

#include "frontend/GameSettings.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Light.h"
#include "platform/time/Time.h"
#include "runui/scene/LightsONOff.h"
#include "runui/scene/SmoothLights.h"
#include "runui/scene/activeOrNot.h"

#include <string>
#include <vector>

namespace rw::test {
namespace {

class LightEffects : public EngineTest {
protected:
    // One physics step per frame.
    static void steps(int n) { frames(n, static_cast<double>(Time::kFixedStep)); }
    static std::vector<std::string> speedLines() {
        std::vector<std::string> out;
        for (const LogLine& l : Log::lines()) {
            // rfind with position 0 can match only at the very start, so this is a prefix test.
            if (l.text.rfind("Speed", 0) == 0) out.push_back(l.text);
        }
        return out;
    }
};

TEST_F(LightEffects, SmoothLightsRampsOverASecondThenFlipsBetweenEightAndOneEveryStep) {
    GameObject* lamp = GameObject::create("Lamp");
    Light* light = lamp->addComponent<Light>();
    auto* smooth = lamp->addComponent<SmoothLights>();
    smooth->l = light;
    steps(1);
    // The ramp goes from 1 to 8 in one second, and a step is a fiftieth of it: 1 + 7 * 0.02 =
    // 1.14.
    EXPECT_FLOAT_EQ(light->intensity, 1.14f);
    float last = light->intensity;
    int ramp = 1;
    // The limit of 60 keeps the loop finite if the intensity never gets to 8.
    while (light->intensity < 8.f && ramp < 60) {
        steps(1);
        ++ramp;
        EXPECT_GT(light->intensity, last);
        last = light->intensity;
    }
    // The accumulated steps reach the second's end at step 50 or just after.
    EXPECT_GE(ramp, 50);
    EXPECT_LE(ramp, 51);
    EXPECT_FALSE(smooth->positive);
    for (int i = 0; i < 6; ++i) {
        steps(1);
        // The ramp ended at 8, so even rounds drop to 1 and odd ones return to 8; the sixth round
        // ends at 8.
        EXPECT_EQ(light->intensity, i % 2 == 0 ? 1.f : 8.f);
    }
    const std::vector<std::string> lines = speedLines();
    // One line per step, ramp and flips alike. Index ramp - 1 is therefore the step that reached
    // the top.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(ramp + 6));
    EXPECT_EQ(lines.front(), "Speed1.14");
    EXPECT_EQ(lines[static_cast<std::size_t>(ramp) - 1], "Speed8");
    EXPECT_EQ(lines.back(), "Speed8");
}

TEST_F(LightEffects, SmoothLightsWithOtherLimitsNeverTurnsAndStaysAtItsTop) {
    GameObject* lamp = GameObject::create("Lamp");
    Light* light = lamp->addComponent<Light>();
    auto* smooth = lamp->addComponent<SmoothLights>();
    smooth->l = light;
    smooth->speedMin = 2.f;
    smooth->speedMax = 5.f;
    smooth->accelerateTime = 0.5f;
    // Two seconds of steps, four times the half-second ramp, so a turn at the top would have shown
    // by now.
    steps(100);
    EXPECT_EQ(light->intensity, 5.f);
    EXPECT_TRUE(smooth->positive);
    // A paused game takes no physics steps, so nothing moves or logs.
    const std::size_t logged = speedLines().size();
    Time::setTimeScale(0.f);
    steps(10);
    EXPECT_EQ(speedLines().size(), logged);
    // Without a light it still counts and logs.
    Time::setTimeScale(1.f);
    smooth->l = nullptr;
    steps(1);
    EXPECT_EQ(speedLines().size(), logged + 1);
}

TEST_F(LightEffects, LightsFollowTheLightSwitch) {
    GameObject* bulb = GameObject::create("Bulb");
    auto* onOff = GameObject::create("Switch")->addComponent<LightsONOff>();
    onOff->lightObj = bulb;
    GameSettings::isLight = false;
    frames(1);
    EXPECT_FALSE(bulb->activeSelf());
    GameSettings::isLight = true;
    frames(1);
    EXPECT_TRUE(bulb->activeSelf());
}

TEST_F(LightEffects, ActiveOrNotLightsTheSceneWhenTheCarsAreHidden) {
    GameObject* parent = GameObject::create("Showroom");
    GameObject* cars = GameObject::create("Cars", parent);
    GameObject* lights = GameObject::create("Lights");
    GameObject* direct = GameObject::create("Direct");
    // direct starts off and lights on, so the first frame has to change both and neither check
    // passes by default.
    direct->setActive(false);
    auto* swap = GameObject::create("Swap")->addComponent<activeOrNot>();
    swap->cars = cars;
    swap->lights = lights;
    swap->direct = direct;
    frames(1);
    EXPECT_FALSE(lights->activeSelf());
    EXPECT_TRUE(direct->activeSelf());
    // Hidden through its parent counts as hidden.
    parent->setActive(false);
    frames(1);
    EXPECT_TRUE(lights->activeSelf());
    EXPECT_FALSE(direct->activeSelf());
    // Without the cars it leaves both as they are.
    swap->cars = nullptr;
    // Visible cars would switch the pair back to the first arrangement, so the unchanged flags
    // come from the null reference.
    parent->setActive(true);
    frames(1);
    EXPECT_TRUE(lights->activeSelf());
    EXPECT_FALSE(direct->activeSelf());
}

} // namespace
} // namespace rw::test
