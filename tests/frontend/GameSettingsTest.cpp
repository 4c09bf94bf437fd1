/*
 * Checks how the settings panel's three switches act on weather objects, on the static light flag
 * and on sound. The fixture binds each toggle to an operation of GameSettings by name, so changing
 * a toggle with notification runs that operation. Starting the panel works the other way round:
 * the effect toggle is set from the weather objects as they are. Tests that change a toggle run a
 * frame first, so that this start is already over. A small probe on each weather object records
 * the order in which they come on.
 */
#include "EngineTest.h"

#include "frontend/GameSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Toggle.h"

#include <string>
#include <vector>

namespace rw::test {
namespace {

// Shared by all probes and outside the fixture, so its contents outlive a test and have to be
// cleared in SetUp.
std::vector<std::string> switchedOn;

// Tells which effect objects came on, and in what order.
class EffectProbe : public Behaviour {
public:
    RW_COMPONENT(EffectProbe)
    void onEnable() override { switchedOn.push_back(gameObject().name()); }
};

class SettingsPanel : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        switchedOn.clear();
        GameObject* panel = GameObject::create("SettingPanel");
        gs = panel->addComponent<GameSettings>();
        effects = GameObject::create("Weather");
        // Children keep this order, so effectsActive() reports Sand, Rain, Snow, Rain2, Fog. The
        // lists below are filled by child index and depend on it.
        for (const char* name : {"Sand", "Rain", "Snow", "Rain2", "Fog"}) {
            GameObject* g = GameObject::create(name, effects);
            g->addComponent<EffectProbe>();
            g->setActive(false);
        }
        // Makes a reference to a child that its parent owns. Such a reference may outlive the
        // object, which the test with the destroyed object relies on.
        auto at = [this](int i) { return Ref<GameObject>(effects->children()[static_cast<std::size_t>(i)].get()); };
        // The arrays as a scene lists them, including a slot left empty.
        gs->sandsStorm = {at(0), nullptr};
        gs->rain = {at(1)};
        gs->snow = {at(2)};
        gs->rain2 = {at(3)};
        gs->fog = {at(4)};
        effectToggle = toggle("EffectToggle", "WeatherEffectsBtn");
        lightToggle = toggle("LightToggle", "LightBtn");
        soundToggle = toggle("SoundToggle", "SoundBtn");
        gs->togleEffectBtn = effectToggle;
        gs->togleLight = lightToggle;
        gs->togleSound = soundToggle;
        // The probes were added while their objects were still active and may have been recorded,
        // so the list starts afresh once the scene is built.
        switchedOn.clear();
    }
    Toggle* toggle(const std::string& name, const std::string& operation) {
        // The toggles are children of the panel and go when it is destroyed.
        auto* t = GameObject::create(name, &gs->gameObject())->addComponent<Toggle>();
        t->bind(gs, operation);
        return t;
    }
    // One entry per remaining child, so the result gets shorter when a weather object is
    // destroyed.
    std::vector<bool> effectsActive() const {
        std::vector<bool> out;
        for (const auto& ch : effects->children()) out.push_back(ch->activeSelf());
        return out;
    }

    GameSettings* gs = nullptr;
    GameObject* effects = nullptr;
    Toggle* effectToggle = nullptr;
    Toggle* lightToggle = nullptr;
    Toggle* soundToggle = nullptr;
};

// The run shows its chosen weather from the first frame, long before the panel is first opened: the
// panel's start shows the effects as they are instead of switching them off.
TEST_F(SettingsPanel, StartShowsTheEffectsAsTheyAreAndTurnsLightAndSoundOn) {
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "weather on screen" : "no weather");
        // The toggle begins with the wrong value, so a start that did nothing would fail. Setting
        // it silently keeps the weather handler from running.
        effectToggle->setIsOnWithoutNotify(!shown);
        for (const auto& ch : effects->children()) ch->setActive(shown);
        gs->start();
        EXPECT_EQ(effectToggle->isOn(), shown);
        EXPECT_TRUE(lightToggle->isOn());
        EXPECT_TRUE(soundToggle->isOn());
        // The weather must be unchanged: moving the toggle during start must not switch the
        // effects.
        EXPECT_EQ(effectsActive(), std::vector<bool>(5, shown));
    }
}

TEST_F(SettingsPanel, EffectsToggleSwitchesEveryWeatherObjectInOrder) {
    frames(1);
    effectToggle->setIsOn(true);
    EXPECT_EQ(effectsActive(), std::vector<bool>(5, true));
    EXPECT_EQ(switchedOn, (std::vector<std::string>{"Sand", "Rain", "Snow", "Rain2", "Fog"}));
    effectToggle->setIsOn(false);
    EXPECT_EQ(effectsActive(), std::vector<bool>(5, false));
}

TEST_F(SettingsPanel, DestroyedWeatherObjectsAreSkipped) {
    frames(1);
    // Child 1 is Rain, so the rain list now holds a reference to a destroyed object. Destruction
    // is finished by the next frame, and four children remain.
    destroy(effects->children()[1].get());
    frames(1);
    effectToggle->setIsOn(true);
    EXPECT_EQ(effectsActive(), std::vector<bool>(4, true));
}

TEST_F(SettingsPanel, LightChoiceOutlivesThePanelUntilAFreshLaunch) {
    frames(1);
    EXPECT_TRUE(GameSettings::isLight);
    lightToggle->setIsOn(false);
    EXPECT_FALSE(GameSettings::isLight);
    // The flag is static and does not depend on the panel, so only the engine reset brings back
    // its default of true.
    destroy(&gs->gameObject());
    frames(1);
    EXPECT_FALSE(GameSettings::isLight);
    resetEngine();
    EXPECT_TRUE(GameSettings::isLight);
}

// Muting is the sound manager's business (tested with the run); the switch touches nothing else.
TEST_F(SettingsPanel, SoundToggleLeavesLightsAndWeatherAlone) {
    frames(1);
    soundToggle->setIsOn(false);
    EXPECT_TRUE(GameSettings::isLight);
    EXPECT_EQ(effectsActive(), std::vector<bool>(5, false));
}

TEST_F(SettingsPanel, MissingTogglesLeaveEverythingAsItIs) {
    // Light off and weather on are the opposite of the usual state, so any default written by
    // mistake would show.
    GameSettings::isLight = false;
    for (const auto& ch : effects->children()) ch->setActive(true);
    // Covers two kinds of missing toggle: two are destroyed while still referenced, and the third
    // reference is null. This happens before the first frame so that start meets them too.
    World::get().destroyImmediate(effectToggle->gameObject());
    World::get().destroyImmediate(lightToggle->gameObject());
    gs->togleSound = nullptr;
    frames(1); // starts without any of its toggles
    // With no toggle left to send them, the operations are called directly, and none of them may
    // fall back to a value of its own.
    gs->WeatherEffectsBtn();
    gs->LightBtn();
    gs->SoundBtn();
    EXPECT_FALSE(GameSettings::isLight);
    EXPECT_EQ(effectsActive(), std::vector<bool>(5, true));
}

} // namespace
} // namespace rw::test
