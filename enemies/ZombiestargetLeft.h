#pragma once
// The pool of free lane targets on the vehicle's left side. A smart zombie takes one when it starts
// and gives it back when it goes, so two zombies never head for the same attach point.
#include "platform/core/Behaviour.h"
#include "platform/core/ClassField.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <vector>

class ZombiestargetLeft : public rw::Behaviour {
public:
    RW_COMPONENT(ZombiestargetLeft)

    static inline rw::ClassField<std::vector<rw::Ref<rw::GameObject>>> Avalabletargets{
        std::vector<rw::Ref<rw::GameObject>>{}};

    void onEnable() override;

    void AddAllEnemies();
};
