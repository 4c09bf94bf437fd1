#pragma once
// The walker: it turns to face the oncoming vehicle in the middle of the road and shuffles toward
// it. Driving into it leaves a corpse and a blood pool and counts the kill; tapping it only plays
// its death where it stands.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace rw {
class Animator;
class Collider;
class Rigidbody;
} // namespace rw

class NormalZombieController : public rw::Behaviour {
public:
    RW_COMPONENT(NormalZombieController)

    enum class ZombieStates { walk = 0, dead = 1, none = 2 };

    float moveSpeed = 0.f;
    rw::Ref<rw::GameObject> thistrans;
    rw::Ref<rw::Rigidbody> rigidbody;
    rw::Ref<rw::Animator> ZombieAnim;
    rw::Ref<rw::Collider> collider;
    bool isRight = false;
    bool isLeft = false;
    bool middle = false;
    int zombiehealth = 3;
    rw::Ref<rw::GameObject> playerobject;
    rw::Template DeadZombie;
    rw::Template Blood;
    ZombieStates PresentState = ZombieStates::walk;
    rw::Ref<rw::GameObject> thisTransform;

    void start() override;
    void update() override;
    void onTriggerEnter(rw::Collider& other) override;
    void onMouseDown() override;
};
