#pragma once
// The device back key inside the menu: walks a list of "this panel is open → go to that one" rules,
// or quits when the on-screen back button is hidden (the player is on the top screen).
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <vector>

// One back-navigation rule: when DeactivateMenu is open, close it and open ActivateMenu.
struct ActivateAndDeactivateMenu {
    rw::Ref<rw::GameObject> DeactivateMenu;
    rw::Ref<rw::GameObject> ActivateMenu;
    bool isDisable = false; // the rule leads to a screen without a back button
};

class BackButtonHandler : public rw::Behaviour {
public:
    RW_COMPONENT(BackButtonHandler)

    std::vector<ActivateAndDeactivateMenu> MenusCombinations;
    rw::Ref<rw::GameObject> backButton;

    void start() override;
    void update() override;
    const rw::CallTable& calls() const override;

    void Action();
};
