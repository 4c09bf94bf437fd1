#include "enemies/DeadZombie.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "run/CameraShake.h"

#include <glm/glm.hpp>

void DeadZombie::start() {
    if (CameraShake* shake = CameraShake::Static.get()) shake->shake = 0.6f;
    const int k = rw::Random::range(0, 6);
    transform().rotate({0.f, 60.f * static_cast<float>(k), 0.f});
    const int n = rw::Random::range(4, 7);
    if (rw::Rigidbody* body = rb.get())
        body->addForce(glm::vec3(0.f, 0.f, 1.f) * Force * static_cast<float>(n), rw::ForceMode::Impulse);
    // The root counts too: when it carries a body it gets this second push along its own facing.
    for (rw::Rigidbody* part : gameObject().getComponentsInChildren<rw::Rigidbody>())
        part->addForce(part->transform().forward() * Force, rw::ForceMode::Impulse);
}
