// Where the game's own scenes use these behaviours: the menu titles slide in, the night lamps obey
// the light switch, an explosion's light flashes once and dies away.
#include "EngineTest.h"

#include "content/BuildList.h"
#include "content/gameplay/GamePlay.h"
#include "content/tuning/EffectTuning.h"
#include "content/visuals/Dress.h"
#include "frontend/GameSettings.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/scenes/SceneManager.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "state/Keys.h"

namespace rw::test {
namespace {

class InTheGame : public EngineTest {};

// The title is reached as a player would reach it: the Play click has to come first, because the
// equipment panel is looked up right after it.
TEST_F(InTheGame, MenuTitlesSlideInFromTheLeft) {
    content::installBuildList();
    Settings::setString(Keys::Privacy, Keys::PrivacyAccepted); // the main menu, not the consent panel
    SceneManager::loadNow(SceneManager::indexOf("MainMenu"));
    frames(1);
    GameObject* play = GameObject::find("Play");
    ASSERT_NE(play, nullptr);
    play->getComponent<Button>()->click();
    GameObject* panel = GameObject::find("CurrentEquipment");
    ASSERT_NE(panel, nullptr);
    Transform* title = panel->transform().find("Title");
    ASSERT_NE(title, nullptr);
    auto* rect = title->gameObject().getComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    // Read before any frame runs on the panel, since the next frame already shifts the title. Read
    // later, it would record the shifted place.
    const glm::vec2 placed = rect->anchoredPosition;
    frames(1);
    EXPECT_EQ(rect->anchoredPosition, placed + glm::vec2(-200.f, 0.f));
    // Two seconds at 60 frames a second, enough for the wait and for the curve to bring x back to
    // within half a unit.
    frames(120);
    EXPECT_NEAR(rect->anchoredPosition.x, placed.x, 0.5f);
    EXPECT_EQ(rect->anchoredPosition.y, placed.y);
}

TEST_F(InTheGame, NightStreetLampsFollowTheLightSwitch) {
    GameObject* lamp = GameObject::create("Lamp");
    content::visuals::dressProp(*lamp, content::visuals::PropKind::Streetlamp, 0, true);
    Transform* light = lamp->transform().find("LampLight");
    ASSERT_NE(light, nullptr);
    GameSettings::isLight = false;
    frames(1);
    EXPECT_FALSE(light->gameObject().activeSelf());
    // Switching back on after a frame in the dark shows that the flag is followed while the scene
    // runs, not just read once at the start.
    GameSettings::isLight = true;
    frames(1);
    EXPECT_TRUE(light->gameObject().activeSelf());
}

// Follows the light until the explosion removes itself. The loop has no frame limit, so the case
// ends only if that removal happens.
TEST_F(InTheGame, AnExplosionFlashesOnceAndDiesAway) {
    GameObject* boom = instantiate(content::explosionTemplate(), glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
    Light* glow = boom->getComponentInChildren<Light>();
    ASSERT_NE(glow, nullptr);
    frames(1, 0.1);
    EXPECT_FLOAT_EQ(glow->intensity, content::tuning::kExplosionLightIntensity);
    float last = glow->intensity;
    // The Ref turns false once the object is destroyed, whereas boom and glow are raw pointers
    // that would dangle.
    Ref<GameObject> alive(boom);
    while (alive) {
        frames(1, 0.1);
        // The explosion may vanish during the frame just run, so this check must come before glow
        // is read again.
        if (!alive) break;
        EXPECT_LE(glow->intensity, last) << "it flashed again";
        last = glow->intensity;
    }
    // last holds the final intensity seen while the object lived: the light has to fade below a
    // tenth of its peak before removal, not be cut off while bright.
    EXPECT_LT(last, 0.1f * content::tuning::kExplosionLightIntensity);
}

} // namespace
} // namespace rw::test
