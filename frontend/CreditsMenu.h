#pragma once
// The credits panel: its one button goes back to the main menu.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>

class CreditsMenu : public rw::Behaviour {
public:
    RW_COMPONENT(CreditsMenu)

    rw::Ref<rw::GameObject> CreditsMenuParent;
    rw::Ref<rw::GameObject> MainMenuParent;

    const rw::CallTable& calls() const override;

    void OnButtonClick(std::string ButtonName);
};
