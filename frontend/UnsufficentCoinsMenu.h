#pragma once
// The nitrous store's not-enough-coins panel: "Ok" leads to the coin packs.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>

class UnsufficentCoinsMenu : public rw::Behaviour {
public:
    RW_COMPONENT(UnsufficentCoinsMenu)

    rw::Ref<rw::GameObject> InAppMenuParent;
    rw::Ref<rw::GameObject> UnsufficentMenu;
    rw::Ref<rw::GameObject> PlayerSelection;

    const rw::CallTable& calls() const override;

    void OnButtonClick(std::string ButtonName);
};
