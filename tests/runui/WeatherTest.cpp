// The stored weather in the run: its effects from the first frame, the settings panel's effects
// switch showing and switching them, and stored values that name no weather.
#include "FullRunFixture.h"

#include "frontend/GameSettings.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/scenes/Scene.h"
#include "platform/ui/Toggle.h"

#include <cmath>
#include <utility>
#include <vector>

namespace rw::test {
namespace {

class Weather : public FullRun {
protected:
    void SetUp() override {
        FullRun::SetUp();
        // Particles move as frames are drawn; no renderer is needed for that.
        const auto& present = World::get().systems();
        if (std::find(present.begin(), present.end(), &RenderSystem::get()) == present.end())
            World::get().addSystem(&RenderSystem::get());
    }
    void openRunWith(int weather) {
        resetEngine();
        SetUp();
        Settings::setInt(Keys::WeatherIndex, weather);
        openRun();
    }
    static GameSettings* panel() {
        for (Scene* s : World::get().loadedScenes()) {
            for (const auto& root : s->roots()) {
                if (auto* g = root->getComponentInChildren<GameSettings>(true)) return g;
            }
        }
        return nullptr;
    }
    static std::size_t particlesUnder(const GameObject& g) {
        std::size_t n = 0;
        for (const auto& ch : g.children()) {
            if (const auto* e = ch->getComponent<ParticleEmitter>()) n += e->particleCount();
        }
        return n;
    }
    static std::size_t capacityUnder(const GameObject& g) {
        std::size_t n = 0;
        for (const auto& ch : g.children()) {
            if (const auto* e = ch->getComponent<ParticleEmitter>()) n += static_cast<std::size_t>(e->maxParticles);
        }
        return n;
    }
    static bool effectsSwitchOn() { return object("EffectsToggle")->getComponent<Toggle>()->isOn(); }
};

const char* const kEffectObjects[] = {"Sandstorm", "SandHaze", "Rain", "RainGloom", "Snow", "SnowHaze", "Fog"};

TEST_F(Weather, EachWeatherShowsFromTheFirstFrameAndTheEffectsSwitchTurnsItOffAndOn) {
    openRunWith(0);
    const FogSettings clearFog = RenderSettings::fog();
    for (const char* name : kEffectObjects) EXPECT_EQ(object(name), nullptr) << name << " in clear weather";

    using List = std::vector<Ref<GameObject>> GameSettings::*;
    struct Case {
        int index;
        const char* particles; // the object whose emitters fill the air; fog is fog alone
        std::vector<std::pair<List, const char*>> listed; // every object the panel lists, and where
    };
    const Case cases[] = {
        {1, "Sandstorm", {{&GameSettings::sandsStorm, "Sandstorm"}, {&GameSettings::sandsStorm, "SandHaze"}}},
        {2, "Rain", {{&GameSettings::rain, "Rain"}, {&GameSettings::rain2, "RainGloom"}}},
        {3, "Snow", {{&GameSettings::snow, "Snow"}, {&GameSettings::snow, "SnowHaze"}}},
        {4, nullptr, {{&GameSettings::fog, "Fog"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        openRunWith(c.index);
        GameSettings* lists = panel();
        ASSERT_NE(lists, nullptr);
        std::vector<GameObject*> shownObjects;
        for (const auto& [list, name] : c.listed) {
            GameObject* g = object(name);
            ASSERT_NE(g, nullptr) << name;
            const auto& l = lists->*list;
            EXPECT_NE(std::find(l.begin(), l.end(), Ref<GameObject>(g)), l.end()) << name << " is not listed";
            shownObjects.push_back(g);
        }
        // Only this weather is listed at all, so the switch brings back nothing else.
        const std::size_t listed = lists->sandsStorm.size() + lists->rain.size() + lists->rain2.size() +
                                   lists->snow.size() + lists->fog.size();
        EXPECT_EQ(listed, c.listed.size());
        if (c.particles) {
            EXPECT_GE(particlesUnder(*object(c.particles)), capacityUnder(*object(c.particles)) / 2)
                << "the air is full from the start";
        }
        EXPECT_LT(RenderSettings::fog().end, clearFog.end);

        // The panel starts when first opened and shows the weather as it is: on.
        press("Setting");
        frames(1);
        EXPECT_TRUE(effectsSwitchOn());
        click("EffectsToggle");
        EXPECT_FALSE(effectsSwitchOn());
        for (GameObject* g : shownObjects) EXPECT_FALSE(g->activeInHierarchy()) << g->name();
        EXPECT_EQ(RenderSettings::fog().end, clearFog.end) << "the location's own fog came back";
        EXPECT_EQ(RenderSettings::fog().colour, clearFog.colour);
        click("EffectsToggle");
        for (GameObject* g : shownObjects) EXPECT_TRUE(g->activeInHierarchy()) << g->name();
        EXPECT_LT(RenderSettings::fog().end, clearFog.end);
        press("Resume");
        frames(2);
        if (c.particles) {
            EXPECT_GT(particlesUnder(*object(c.particles)), 0u);
        }
    }
}

// Round particles cannot draw streaks: the rain's are bars that fall through two stacked layers.
TEST_F(Weather, RainStreaksFallAndNeverLeaveAGap) {
    openRunWith(2);
    GameObject* streaks = object("RainStreaks");
    ASSERT_NE(streaks, nullptr);
    ASSERT_EQ(streaks->children().size(), 2u);
    auto heights = [&] {
        return std::pair{streaks->children()[0]->transform().localPosition().y,
                         streaks->children()[1]->transform().localPosition().y};
    };
    const auto [a0, b0] = heights();
    const float layer = b0 - a0;
    ASSERT_GT(layer, 0.f);
    frames(1);
    EXPECT_LT(heights().first, a0);
    for (int i = 0; i < 120; ++i) {
        frames(1);
        const auto [a, b] = heights();
        // Always one layer above the other, a layer apart: the column stays whole.
        EXPECT_NEAR(std::abs(a - b), layer, 1e-3f);
        EXPECT_GE(std::min(a, b), -layer - 1e-3f);
    }
}

TEST_F(Weather, AStoredValueThatNamesNoWeatherShowsClearAndIsSaidOnce) {
    for (int bad : {7, -1}) {
        SCOPED_TRACE(bad);
        const std::string line =
            "WeatherIndex holds " + std::to_string(bad) + ", which is no weather; the run shows clear weather.";
        openRunWith(bad);
        openRun(); // a second run in the same launch
        EXPECT_EQ(logCount(line), 1);
        for (const char* name : kEffectObjects) EXPECT_EQ(object(name), nullptr) << name;
        press("Setting");
        frames(1);
        click("EffectsToggle"); // nothing to switch, and nothing breaks
        click("EffectsToggle");
        EXPECT_TRUE(effectsSwitchOn());
    }
}

} // namespace
} // namespace rw::test
