/*
 * Moves the bullet every frame, left being negative x, at ten times Speed per second: 5 units at
 * the default 0.5.
 */
#include "run/BulletController.h"

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

void BulletController::update() {
    float side = 0.f;
    if (PresentMoveSide == BulletMove::left) {
        side = -1.f;
    } else if (PresentMoveSide == BulletMove::right) {
        side = 1.f;
    } else {
        return;
    }
    transform().translate(glm::vec3(side, 0.f, 0.f) * Speed * 10.f * rw::Time::deltaTime(), rw::Space::Self);
}
