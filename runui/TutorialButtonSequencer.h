#pragma once
// Steps through the hint panel: 2.5 s after it starts, shows the next element and hides the one
// shown now.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class TutorialButtonSequencer : public rw::Behaviour {
public:
    RW_COMPONENT(TutorialButtonSequencer)

    rw::Ref<rw::GameObject> PresentButton;
    rw::Ref<rw::GameObject> NextShownButton;

    void start() override;
    const rw::CallTable& calls() const override;

    void Buttonenabled();
};
