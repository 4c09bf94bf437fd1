#pragma once
// The steering choice that starts a run: stores tilt or buttons, asks for an interstitial and opens
// the loading panel.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>

class ControlSelection : public rw::Behaviour {
public:
    RW_COMPONENT(ControlSelection)

    rw::Ref<rw::GameObject> LoadingMenuParent;
    rw::Ref<rw::GameObject> ControlSelectionParent;
    rw::Ref<rw::GameObject> TotalCoinsParent;
    rw::Ref<rw::GameObject> EquipmentMenu;

    const rw::CallTable& calls() const override;

    void OnButtonClick(std::string ButtonName);

private:
    void startRun(int control);
};
