#pragma once
// Eases the camera's field of view toward a target; the nitrous boost widens it to 90 degrees and
// sets it back to the camera's rest value (currentFOV) when the boost ends.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace rw {
class Camera;
}

class CameraFieldOfViewChange : public rw::Behaviour {
public:
    RW_COMPONENT(CameraFieldOfViewChange)

    rw::Ref<rw::Camera> thisCamera;
    float targetFiledOfViewValue = 90.f;
    float SpeedtoChange = 0.f;
    float currentFOV = 0.f;
    float incrementCount = 0.f;
    static inline rw::Ref<CameraFieldOfViewChange> Static;

    void start() override;
    void update() override;
    const rw::CallTable& calls() const override;

    void SmoothChangeFov(float target);
    void Reset();
};
