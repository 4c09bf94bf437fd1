#pragma once
// The zombie that attacks the vehicle: it walks in from its roadside, breaks into a run when the
// vehicle is near, leaps to a free lane target on the vehicle's side when the vehicle is straight
// across from it, latches on and drains the vehicle's health every frame until it is shot, scraped
// off, run over or killed by a nitrous boost.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace rw {
class Animator;
class Collider;
class Image;
class Rigidbody;
} // namespace rw

class SmartZombieController : public rw::Behaviour {
public:
    RW_COMPONENT(SmartZombieController)

    enum class ZombieStates { walk = 0, jumpToCar = 1, Attack = 2, dead = 3, none = 4, run = 5 };

    bool isAttack = false;
    float speed = 0.f;
    float moveSpeed = 0.f;
    rw::Ref<rw::GameObject> zombiepositionLeft;
    rw::Ref<rw::GameObject> zombiepositionRight;
    rw::Ref<rw::GameObject> thistrans;
    rw::Ref<rw::Rigidbody> rigidbody;
    rw::Ref<rw::Animator> ZombieAnim;
    rw::Ref<rw::Collider> collider;
    bool isRight = false;
    bool isLeft = false;
    bool middle = false;
    int zombiehealth = 0;
    rw::Ref<rw::GameObject> PlayerTransform;
    rw::Template bloodEffect;
    rw::Ref<rw::GameObject> health;
    rw::Ref<rw::Image> healthimage;
    int danagecarhit = 2;
    ZombieStates PresentState = ZombieStates::walk;
    rw::Template DeadZombie;
    rw::Template Blood;
    float distance = 0.f;
    bool isOnce = false;

    void start() override;
    void update() override;
    void onTriggerEnter(rw::Collider& other) override;
    void onDisable() override;
    void onBecameInvisible() override;
    const rw::CallTable& calls() const override;

    void CheckAttack();
    void Sound2Call();

private:
    void walkStep();
    void runStep();
    void jumpStep();
    void attackStep();
    void latchOn(rw::Collider& target);
    void dieAfterDelay();
    void detachFromVehicle();
    void setHealthBarShown(bool on);
    void setAnimBool(const char* name, bool value);

    bool missedTarget_ = false; // its side's pool was empty when it started
};
