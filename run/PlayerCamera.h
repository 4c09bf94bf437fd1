#pragma once
// The camera rig's root: follows the vehicle's camera target along the road at a fixed offset and
// height, and after the vehicle's death turns to look down the road and coasts to a stop.
#include "platform/core/Behaviour.h"
#include "platform/core/ClassField.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "run/CameraStates.h"

#include <glm/glm.hpp>

class PlayerCamera : public rw::Behaviour {
public:
    RW_COMPONENT(PlayerCamera)

    static inline rw::ClassField<rw::Ref<rw::GameObject>> targetTrans{rw::Ref<rw::GameObject>{}};
    glm::vec3 offset{0.f}; // x, z: from the target; y: the rig's world height
    float speed = 1.f;
    static inline rw::ClassField<CameraStates> currentCamState{CameraStates::intro};
    rw::Ref<rw::GameObject> thisTransform;

    void start() override;
    void lateUpdate() override;
};
