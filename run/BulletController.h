#pragma once
// A gun's bullet: flies along its own x axis, which it takes from the muzzle point it was cloned
// at, until the shot's scheduled destruction removes it. Zombies tell bullets by the tag "Bullets".
#include "platform/core/Behaviour.h"

class BulletController : public rw::Behaviour {
public:
    RW_COMPONENT(BulletController)

    enum class BulletMove { left = 0, right = 1 };

    float Speed = 0.5f;
    BulletMove PresentMoveSide = BulletMove::left;

    void update() override;
};
