/*
 * Turns the zombie's current state into limb angles once a frame, after the ordinary updates. The
 * controller's flags pick a pose, one running phase supplies the swing, and the limbs are then set
 * to absolute angles, so nothing carries over from the previous frame's rotation. Death is the
 * exception: it plays once, driven by its own progress value, and then holds.
 */
#include "enemies/ZombiePoser.h"

#include "platform/render/Animator.h"
#include "platform/time/Time.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTwoPi = 6.2831853f;

// Limb angles about the limb's own x axis, in degrees. An arm or leg hangs along -y at 0; -90
// points it forward.
void setPitch(const rw::Ref<rw::GameObject>& limb, float degrees, float rollDegrees = 0.f) {
    // An unassigned or vanished limb is skipped, so a zombie with missing parts still poses the
    // rest.
    if (rw::GameObject* g = limb.get()) g->transform().setLocalEulerAngles({degrees, 0.f, rollDegrees});
}

} // namespace

ZombiePoser::Pose ZombiePoser::choose() const {
    const rw::Animator* a = animator.get();
    if (!a) return Pose::leap;
    // A controller that lacks the parameter counts as having it off, so getBool is asked only for
    // names that exist.
    auto on = [a](const char* name) { return a->hasParameter(name) && a->getBool(name); };
    if (on("death")) return Pose::dead;
    if (on("Attack")) return Pose::attack;
    if (on("Run")) return Pose::run;
    if (on("Walk")) return Pose::walk;
    return Pose::leap;
}

void ZombiePoser::lateUpdate() {
    const float dt = rw::Time::deltaTime();
    pose_ = choose();
    const float cycle = pose_ == Pose::run ? runCycle : pose_ == Pose::attack ? runCycle * 1.5f : walkCycle;
    // Wrapping at a full turn keeps the float small and precise however long the zombie lives. The
    // phase carries on through a pose change, so the stride does not restart.
    phase_ = std::fmod(phase_ + kTwoPi * cycle * dt, kTwoPi);
    const float swing = std::sin(phase_);

    switch (pose_) {
    case Pose::walk:
        // The classic shamble: arms held out in front, short stiff strides.
        setPitch(body, 8.f);
        setPitch(head, 12.f, 10.f * swing);
        setPitch(armL, -80.f + 6.f * swing);
        setPitch(armR, -80.f - 6.f * swing);
        setPitch(legL, 22.f * swing);
        setPitch(legR, -22.f * swing);
        break;
    case Pose::run:
        setPitch(body, 24.f);
        setPitch(head, -10.f);
        setPitch(armL, -45.f * swing - 20.f);
        setPitch(armR, 45.f * swing - 20.f);
        setPitch(legL, 48.f * swing);
        setPitch(legR, -48.f * swing);
        break;
    case Pose::attack:
        // Clinging on: arms raised and clawing in turn, legs dangling.
        setPitch(body, -6.f);
        setPitch(head, 20.f);
        setPitch(armL, -150.f + 25.f * swing);
        setPitch(armR, -150.f - 25.f * swing);
        setPitch(legL, -30.f + 8.f * swing);
        setPitch(legR, -30.f - 8.f * swing);
        break;
    case Pose::dead:
        break;
    case Pose::leap:
        setPitch(body, 35.f);
        setPitch(head, -25.f);
        setPitch(armL, -110.f);
        setPitch(armR, -110.f);
        setPitch(legL, -70.f);
        setPitch(legR, 30.f);
        break;
    }

    if (pose_ == Pose::dead) {
        // Progress grows by dt / fallTime and stops at 1; with 0.45 s, a 0.045 s frame adds 0.1. A
        // fallTime of zero or less lands at once.
        fall_ = fallTime > 0.f ? std::min(1.f, fall_ + dt / fallTime) : 1.f;
        // Smoothstep, slow at both ends: 0.1 gives 0.028, and 0.5 gives 0.5, which tilts the body
        // to -45 degrees.
        const float eased = fall_ * fall_ * (3.f - 2.f * fall_);
        setPitch(body, -90.f * eased);
        setPitch(head, 0.f, 20.f * eased);
        setPitch(armL, -170.f * eased, -20.f * eased);
        setPitch(armR, -170.f * eased, 20.f * eased);
        setPitch(legL, -10.f * eased);
        setPitch(legR, 10.f * eased);
    } else {
        // Leaving the dead pose rewinds the fall, so a zombie used again falls from upright next
        // time.
        fall_ = 0.f;
    }
}
