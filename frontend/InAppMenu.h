#pragma once
// The coin-pack panel. The packs have no payment behind them yet: their buttons only log and click.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>

class InAppMenu : public rw::Behaviour {
public:
    RW_COMPONENT(InAppMenu)

    rw::Ref<rw::GameObject> InAppMenuParent;
    rw::Ref<rw::GameObject> MainMenuParent;

    const rw::CallTable& calls() const override;

    void OnButtonClicked(std::string ButtonName);
};
