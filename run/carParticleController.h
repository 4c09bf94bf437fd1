#pragma once
// Switches the vehicle's nitrous effects on while a boost runs and off otherwise.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <vector>

class carParticleController : public rw::Behaviour {
public:
    RW_COMPONENT(carParticleController)

    std::vector<rw::Ref<rw::GameObject>> ObjectsToEnable;
    static inline rw::Ref<carParticleController> Static;

    void onEnable() override;
    const rw::CallTable& calls() const override;

    void SwithchNitrousEffect(bool value);
};
