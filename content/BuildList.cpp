/*
 * Gives the scene manager a table of scene names and the functions that build them; the rows stand
 * in build order, so a reordering is not cosmetic.
 */
#include "content/BuildList.h"

#include "content/gameplay/GamePlay.h"
#include "content/scenes/Scenes.h"
#include "platform/scenes/SceneManager.h"

namespace content {

void installBuildList() {
    rw::SceneManager::setBuildList({
        {"Splash", {}, buildSplash},
        {"MainMenu", {"Mainmenu"}, buildMainMenu},
        {"Rewards", {}, buildRewardsScene},
        {"AdTest", {}, buildAdTestScene},
        {"GamePlay", {}, buildGamePlay},
        {"TestDrive", {}, buildTestDrive},
        {"Showroom", {}, buildShowroom},
    });
}

} // namespace content
