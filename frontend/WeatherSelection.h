#pragma once
// The weather buttons: store the chosen weather and mark its button as the selected one.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

class WeatherSelection : public rw::Behaviour {
public:
    RW_COMPONENT(WeatherSelection)

    // One per weather, in the order of WeatherKinds; each holds a child "selected" shown while its
    // weather is the stored one.
    std::vector<rw::Ref<rw::GameObject>> weatherButtons;
    rw::Ref<rw::GameObject> weatherPanel; // the panel the buttons sit on

    void onEnable() override;
    const rw::CallTable& calls() const override;

    void ButtonClick(std::string name);

private:
    void showSelected();
};
