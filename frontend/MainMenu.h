#pragma once
// The main menu panel's buttons: into the loadout, credits, the nitrous store, the showroom, the
// developer page, and out of the game.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>

class MainMenu : public rw::Behaviour {
public:
    RW_COMPONENT(MainMenu)

    rw::Ref<rw::GameObject> MainMenuParent;
    rw::Ref<rw::GameObject> CreditsMenuParent;
    rw::Ref<rw::GameObject> StoreMunuParent;
    rw::Ref<rw::GameObject> PlayerSelectionmenuParent;
    rw::Ref<rw::GameObject> ExitButton;
    rw::Ref<rw::GameObject> currentequpmentmenu;
    // Where "More" leads: the maker's page in the store.
    std::string developerPageLink = "https://play.google.com/store/apps/developer?id=Roadwrath";

    void start() override;
    const rw::CallTable& calls() const override;

    void OnButtunClick(std::string ButtonName);
};
