#pragma once
// A way out of a scene: the back key, or the on-screen button bound to GoBack, loads sceneName.
#include "platform/core/Behaviour.h"

#include <string>

class BackToScene : public rw::Behaviour {
public:
    RW_COMPONENT(BackToScene)

    std::string sceneName;

    void update() override;
    const rw::CallTable& calls() const override;

    void GoBack();
};
