#pragma once
// The vehicle and gun screens' not-enough-coins panel: "ok" leads to the coin packs.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>

class UnsufficentCoinsForPlayerselection : public rw::Behaviour {
public:
    RW_COMPONENT(UnsufficentCoinsForPlayerselection)

    rw::Ref<rw::GameObject> UnsufficentCoinsForPlayerselectionMenu;
    rw::Ref<rw::GameObject> InAppMenuParent;

    const rw::CallTable& calls() const override;

    void OnButtonClick(std::string ButtonName);
};
