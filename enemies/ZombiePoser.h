#pragma once
// Poses a zombie's limbs from its animation controller's parameters, so walking, running, leaping,
// clinging and dying read differently on screen and in a state snapshot alike. Priority: "death",
// then "Attack", then "Run", then "Walk"; with none set it holds the leap pose (arms out, legs
// tucked), which is what a smart zombie shows on its way to the vehicle.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace rw {
class Animator;
}

class ZombiePoser : public rw::Behaviour {
public:
    RW_COMPONENT(ZombiePoser)

    enum class Pose { leap = 0, walk = 1, run = 2, attack = 3, dead = 4 };

    rw::Ref<rw::Animator> animator;
    rw::Ref<rw::GameObject> body; // pivot at the hips: leans and falls
    rw::Ref<rw::GameObject> head;
    rw::Ref<rw::GameObject> armL; // pivots at the shoulders, hanging down at rest
    rw::Ref<rw::GameObject> armR;
    rw::Ref<rw::GameObject> legL; // pivots at the hips, hanging down at rest
    rw::Ref<rw::GameObject> legR;
    float walkCycle = 1.6f;  // strides per second
    float runCycle = 3.2f;
    float fallTime = 0.45f;  // seconds the death fall takes

    Pose pose() const { return pose_; }

    void lateUpdate() override;

private:
    Pose choose() const;

    Pose pose_ = Pose::leap;
    float phase_ = 0.f; // radians along the stride
    float fall_ = 0.f;  // 0 standing .. 1 on the ground
};
