#pragma once
// The player's vehicle in a run: drives itself forward at a slowly rising speed, moves across the
// road with the steering axis, stays between its lane limits at a fixed height, yaws into the
// steering, spins its wheels, shows skid marks and clinging zombies, sounds the low-health alarm,
// dies on a traffic car or an empty health bar, and fires its four guns.
#include "platform/core/Behaviour.h"
#include "platform/core/ClassField.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/time/Routine.h"

#include <vector>

namespace rw {
class Animator;
class Collider;
class Rigidbody;
class TrailRenderer;
struct Collision;
} // namespace rw

class playerCarControl : public rw::Behaviour {
public:
    RW_COMPONENT(playerCarControl)

    enum class PlayercarStates { move = 0, dead = 1, none = 2 };

    bool alarm = true;
    float turnSpeed = 1.f;
    float carSpeed = 0.f;
    float topSpeedToReach = 0.f;
    float tilt = 0.f;
    std::vector<float> limits; // entry 0: smallest x, entry 1: largest x
    std::vector<rw::Ref<rw::GameObject>> wheelObjs;
    float wheelSpeed = 0.f;
    float steerAngle = 0.f;
    static inline rw::ClassField<float> isDoubleSpeed{1.f};
    rw::Ref<rw::GameObject> thisTrans;
    static inline rw::Ref<playerCarControl> Static;
    int leftslots = 0;
    int rightslots = 0;
    rw::Ref<rw::GameObject> camTarget;
    std::vector<rw::Ref<rw::TrailRenderer>> skid_marks;
    rw::Ref<rw::Animator> PlayerAnim;
    rw::Ref<rw::GameObject> parent;
    PlayercarStates presentstate = PlayercarStates::move;
    rw::Ref<rw::Rigidbody> rigidbody;
    float health = 1.0f;
    float moveHorizontal = 0.f;
    float lastSparksTime = 0.f;
    float lastPlaySound = 0.f;

    // The guns: Bullet1 leaves muzzle points 1 and 2 (left side), Bullet2 points 3 and 4 (right side).
    rw::Template Bullet1;
    rw::Template Bullet2;
    rw::Ref<rw::GameObject> BulletPosition1; // front left
    rw::Ref<rw::GameObject> BulletPosition2; // back left
    rw::Ref<rw::GameObject> BulletPosition3; // front right
    rw::Ref<rw::GameObject> BulletPosition4; // back right

    void onEnable() override;
    void fixedUpdate() override;
    void onCollisionEnter(const rw::Collision& collision) override;
    void onTriggerEnter(rw::Collider& other) override;
    const rw::CallTable& calls() const override;

    void AlarmCall();
    void NitroAnimTrigger();
    void Skid_marks_Enabled();
    void PlayerinRisk();
    void Bulletegenerateinposition1();
    void Bulletegenerateinposition2();
    void Bulletegenerateinposition3();
    void Bulletegenerateinposition4();

private:
    void moveStep();
    void deathStep();
    float withinLimits(float x);
    void stopAtLimits(rw::Rigidbody& body, float x);
    void fire(const rw::Template& bullet, const rw::Ref<rw::GameObject>& muzzle);

    bool reportedNoLimits_ = false;
};
