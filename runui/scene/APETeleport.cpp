/*
 * Gathers the tagged objects at start, then searches that list on every trigger entry for pads
 * with the wanted number.
 */
#include "runui/scene/APETeleport.h"

#include "platform/physics/Collider.h"

void APETeleport::start() {
    all_teleports.clear();
    for (rw::GameObject* g : rw::GameObject::findGameObjectsWithTag("TeleportObj")) all_teleports.emplace_back(g);
}

void APETeleport::onTriggerEnter(rw::Collider& other) {
    if (targetID < 0) return;
    // The loop goes on after a match, so with two matching pads the later one decides the final
    // position.
    for (const rw::Ref<rw::GameObject>& t : all_teleports) {
        rw::GameObject* pad = t.get();
        if (!pad) continue;
        const auto* teleport = pad->getComponent<APETeleport>();
        if (!teleport || teleport->teleportID != targetID) continue;
        other.gameObject().transform().setPosition(pad->transform().position() + glm::vec3(0.f, 2.f, 0.f));
    }
}
