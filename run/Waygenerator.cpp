/*
 * Shifts Way along its own z axis when a tag containing "Player" enters; Distance 30 moves it 60.
 */
#include "run/Waygenerator.h"

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

void Waygenerator::onTriggerEnter(rw::Collider& other) {
    if (other.gameObject().tag().find("Player") == std::string::npos) return;
    if (rw::GameObject* piece = Way.get())
        piece->transform().translate(glm::vec3(0.f, 0.f, 2.f * Distance), rw::Space::Self);
}
