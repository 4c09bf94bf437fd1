#pragma once
// The level buttons: each leads on to the control selection.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>

class levelSelection : public rw::Behaviour {
public:
    RW_COMPONENT(levelSelection)

    rw::Ref<rw::GameObject> ControlSelection;
    rw::Ref<rw::GameObject> LevelSelectionParent;

    const rw::CallTable& calls() const override;

    void OnButtonClick(std::string ButtonName);
};
