#pragma once
// The test drive's chase camera: after every frame it eases toward a point behind and above the
// car, along the car's heading on the ground, and looks at the car. Unlike the run's rig, which only
// slides along the road, it swings round with the car as it turns.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

class TestDriveCamera : public rw::Behaviour {
public:
    RW_COMPONENT(TestDriveCamera)

    rw::Ref<rw::GameObject> target;
    float distance = 8.f;    // behind the car, on the ground
    float height = 3.5f;     // above the car's origin
    float lookHeight = 1.f;  // the point above the car's origin it looks at
    float followRate = 4.f;  // per second: the share of the way it closes each second grows with it

    void start() override;
    void lateUpdate() override;

private:
    glm::vec3 wantedPosition(const rw::GameObject& car);
    void aimAt(const rw::GameObject& car);

    glm::vec3 heading_{0.f, 0.f, 1.f};
};
