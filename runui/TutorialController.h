#pragma once
// Skips the information panel for players who have begun six or more runs.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class TutorialController : public rw::Behaviour {
public:
    RW_COMPONENT(TutorialController)

    rw::Ref<rw::GameObject> hud;
    rw::Ref<rw::GameObject> tutorial_info;

    void start() override;
    const rw::CallTable& calls() const override;

    void Show_Info();
};
