#pragma once
// The loading panel's spinner; a second after the panel opens it starts loading the run.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class LoadingRotation : public rw::Behaviour {
public:
    RW_COMPONENT(LoadingRotation)

    rw::Ref<rw::GameObject> LoadinBg;

    void start() override;
    void update() override;
    const rw::CallTable& calls() const override;

    void gameplay();
};
