#pragma once
// The pool of free lane targets on the vehicle's right side; the twin of ZombiestargetLeft.
#include "platform/core/Behaviour.h"
#include "platform/core/ClassField.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <vector>

class ZombiestargetRight : public rw::Behaviour {
public:
    RW_COMPONENT(ZombiestargetRight)

    static inline rw::ClassField<std::vector<rw::Ref<rw::GameObject>>> Avalabletargets{
        std::vector<rw::Ref<rw::GameObject>>{}};

    void onEnable() override;

    void AddAllEnemies();
};
