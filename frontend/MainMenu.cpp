#include "frontend/MainMenu.h"

#include "frontend/MenuSteps.h"
#include "platform/app/Application.h"
#include "platform/scenes/SceneManager.h"
#include "platform/time/Time.h"

namespace {
constexpr const char* kShowroomScene = "Showroom";
} // namespace

// A run may have left the game paused on its way back here.
void MainMenu::start() { rw::Time::setTimeScale(1.f); }

const rw::CallTable& MainMenu::calls() const {
    static const rw::CallTable table = rw::CallTable().on("OnButtunClick", &MainMenu::OnButtunClick);
    return table;
}

void MainMenu::OnButtunClick(std::string ButtonName) {
    if (ButtonName == "Play") {
        // Two clicks on purpose: they overlap into the heavier sound the way into a run has.
        menu::click();
        menu::hide(MainMenuParent);
        menu::show(currentequpmentmenu);
        menu::click();
    } else if (ButtonName == "Credits") {
        menu::click();
        menu::hide(MainMenuParent);
        menu::show(CreditsMenuParent);
        menu::click();
    } else if (ButtonName == "Store") {
        menu::show(StoreMunuParent);
        menu::hide(MainMenuParent);
        menu::click();
    } else if (ButtonName == "More") {
        rw::Application::openURL(developerPageLink);
        menu::click();
    } else if (ButtonName == "Review") {
        menu::click();
    } else if (ButtonName == "Exit") {
        menu::click();
        rw::Application::quit();
    } else if (ButtonName == "Showroom") {
        menu::click();
        rw::SceneManager::loadScene(kShowroomScene);
    }
}
