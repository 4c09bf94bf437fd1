/*
 * Moves the rig in lateUpdate according to a state and target shared by the whole class. The first
 * frame only turns intro into gameplay, so following begins one frame later.
 */
#include "run/PlayerCamera.h"

#include "platform/core/Transform.h"
#include "platform/time/Time.h"

namespace {
constexpr float kDriftRate = 4.f;     // units per second at speed 1
constexpr float kDriftSlowing = 0.005f; // of the speed lost per frame
} // namespace

void PlayerCamera::start() {
    thisTransform = &gameObject();
    // The state is static and can outlast a scene, so each start has to reset it.
    currentCamState = CameraStates::intro;
}

void PlayerCamera::lateUpdate() {
    rw::GameObject* rig = thisTransform.get();
    switch (currentCamState.value) {
    case CameraStates::intro:
        currentCamState = CameraStates::gameplay;
        break;
    case CameraStates::gameplay:
        if (rw::GameObject* target = targetTrans.value.get(); target && rig) {
            const glm::vec3 t = target->transform().position();
            rig->transform().setPosition(glm::vec3(t.x + offset.x, offset.y, t.z + offset.z));
        }
        break;
    case CameraStates::gameEnd:
        if (rig) {
            rig->transform().setRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
            rig->transform().translate(glm::vec3(0.f, 0.f, 1.f) * speed * kDriftRate * rw::Time::deltaTime(),
                                       rw::Space::Self);
        }
        // Keeps 99.5% of the speed each frame: 1, 0.995, 0.990025. It nears zero without reaching
        // it.
        speed = speed + (0.f - speed) * kDriftSlowing;
        break;
    }
}
