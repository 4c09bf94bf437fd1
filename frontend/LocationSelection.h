#pragma once
// The location buttons: store the chosen location and move on to the weather panel.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>

class LocationSelection : public rw::Behaviour {
public:
    RW_COMPONENT(LocationSelection)

    rw::Ref<rw::GameObject> locationSelectionMenu;
    rw::Ref<rw::GameObject> weatherMenu;

    const rw::CallTable& calls() const override;

    void ButtonClick(std::string name);
};
