#pragma once
// A loading panel that loads sceneName `delay` seconds after it is shown, so the panel is seen
// before the next scene is built. Hiding the panel first calls the load off.
#include "platform/core/Behaviour.h"

#include <string>

class DelayedSceneLoad : public rw::Behaviour {
public:
    RW_COMPONENT(DelayedSceneLoad)

    std::string sceneName;
    float delay = 1.f;

    void onEnable() override;
    void onDisable() override;
    const rw::CallTable& calls() const override;

    void LoadScene();
};
