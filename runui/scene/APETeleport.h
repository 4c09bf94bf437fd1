#pragma once
// A teleport pad: what enters its trigger volume is moved 2 units above every teleport (an object
// tagged "TeleportObj") whose teleportID is this pad's targetID. A targetID below 0 sends nowhere.
// The teleports are collected once, when it starts.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

#include <vector>

class APETeleport : public rw::Behaviour {
public:
    RW_COMPONENT(APETeleport)

    int select_type = 0;
    int targetID = -1;
    int teleportID = -1;
    std::vector<rw::Ref<rw::GameObject>> all_teleports;
    rw::Template atoms_prefab;
    rw::Ref<rw::GameObject> atoms;

    void start() override;
    void onTriggerEnter(rw::Collider& other) override;
};
