#pragma once
// Scene glue in the spirit of an animation event: when it starts, it sends one named operation to
// each listed object (the roadside spawners' StartCreatingObjects, which no game code calls).
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace content {

class CallOnStart : public rw::Behaviour {
public:
    RW_COMPONENT(CallOnStart)

    std::vector<rw::Ref<rw::GameObject>> targets;
    std::string operation;

    void start() override {
        for (const rw::Ref<rw::GameObject>& t : targets) {
            if (rw::GameObject* g = t.get()) g->sendMessage(operation);
        }
    }
};

} // namespace content
