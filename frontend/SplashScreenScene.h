#pragma once
// The splash: 4 s after it starts it loads the menu scene (build index 1).
#include "platform/core/Behaviour.h"

class SplashScreenScene : public rw::Behaviour {
public:
    RW_COMPONENT(SplashScreenScene)

    void start() override;
    void LoadNextScene();
    const rw::CallTable& calls() const override;
};
