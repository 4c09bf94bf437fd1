/*
 * Steps the player's vehicle through a small state machine in fixedUpdate. While presentstate is
 * move, each step steers, clamps, yaws and speeds up the vehicle, and an empty health bar or a
 * traffic collision switches it to dead. The following step runs the death sequence once and
 * leaves the state at none, where steps do nothing. The collision and trigger callbacks work
 * beside these steps and limit their own effects by time. Shots come in separately through four
 * entry points that share one fire routine.
 */
#include "run/playerCarControl.h"

#include "frontend/SoundController.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/TrailRenderer.h"
#include "platform/input/Input.h"
#include "platform/settings/Settings.h"
#include "platform/time/Time.h"
#include "run/CameraShake.h"
#include "run/GameController.h"
#include "run/InputController.h"
#include "run/PlayerCamera.h"
#include "runui/Kel_IngameUiControl.h"
#include "state/Keys.h"

#include <algorithm>
#include <string>

namespace {

constexpr float kRideHeight = -0.443f;
constexpr float kTopSpeedGain = 0.25f;
constexpr float kSpeedRamp = 0.003f;
constexpr float kLowHealth = 0.15f;
constexpr float kAlarmRearm = 0.2f;
constexpr float kPitchPerLateral = 0.03f;
constexpr float kPitchLimit = 1.1f;
constexpr float kTiltSkidThreshold = 0.4f; // on 2 x the device's sideways g
constexpr float kSparksEvery = 2.f;
constexpr float kCarHitEvery = 0.5f;
constexpr float kTrafficPush = 300.f;
constexpr float kBulletLifetime = 1.5f;

void playSound(const std::string& name) {
    if (SoundController* sc = SoundController::Static.get()) sc->playSoundFromName(name);
}

// Overwrites the value still held rather than adding to it, so the latest call wins.
void shakeCamera(float seconds) {
    if (CameraShake* shake = CameraShake::Static.get()) shake->shake = seconds;
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

} // namespace

void playerCarControl::onEnable() {
    rigidbody = gameObject().getComponent<rw::Rigidbody>();
    tilt = tilt * 2.f;
    thisTrans = &gameObject();
    // The factor belongs to the class, not the object, so a boost left on by an earlier vehicle is
    // cleared here.
    isDoubleSpeed = 1.f;
    Static = this;
    PlayerCamera::targetTrans = camTarget;
    // Taken from carSpeed as it stands on enabling: 20 gives a target of 25.
    topSpeedToReach = carSpeed + carSpeed * kTopSpeedGain;
}

const rw::CallTable& playerCarControl::calls() const {
    // The string given to invoke in moveStep has to match its entry here; with AlarmCall renamed
    // on one side only, the alarm would not rearm.
    static const rw::CallTable table = rw::CallTable()
                                           .on("AlarmCall", &playerCarControl::AlarmCall)
                                           .on("NitroAnimTrigger", &playerCarControl::NitroAnimTrigger)
                                           .on("Bulletegenerateinposition1", &playerCarControl::Bulletegenerateinposition1)
                                           .on("Bulletegenerateinposition2", &playerCarControl::Bulletegenerateinposition2)
                                           .on("Bulletegenerateinposition3", &playerCarControl::Bulletegenerateinposition3)
                                           .on("Bulletegenerateinposition4", &playerCarControl::Bulletegenerateinposition4);
    return table;
}

void playerCarControl::fixedUpdate() {
    switch (presentstate) {
    case PlayercarStates::move: moveStep(); break;
    case PlayercarStates::dead: deathStep(); break;
    case PlayercarStates::none: break;
    }
}

void playerCarControl::moveStep() {
    const float dt = rw::Time::deltaTime();
    for (const rw::Ref<rw::GameObject>& wheel : wheelObjs) {
        if (wheel) wheel->transform().rotate(glm::vec3(wheelSpeed * dt * isDoubleSpeed, 0.f, 0.f), rw::Space::Self);
    }

    InputController* input = InputController::Static.get();
    moveHorizontal = input ? input->HorizontalAxis : 0.f;

    Skid_marks_Enabled();

    rw::Rigidbody* body = rigidbody.get();
    float x = 0.f;
    if (body) {
        // The whole velocity is replaced each step, so pushes from earlier contacts do not build
        // up. turnSpeed scales the forward motion as well as the steering, while isDoubleSpeed
        // scales only the forward part.
        body->setVelocity(glm::vec3(moveHorizontal * steerAngle, 0.f, carSpeed * isDoubleSpeed) * turnSpeed);
        const glm::vec3 p = body->position();
        x = withinLimits(p.x);
        // Height is pinned and x clamped, while z is left as the physics has it, since that is the
        // way along the road.
        body->setPosition(glm::vec3(x, kRideHeight, p.z));
    }

    PlayerinRisk();

    if (body) {
        const glm::vec3 v = body->velocity();
        // Yaw follows sideways speed: a v.x of 5 with a tilt of 2 gives 10, and the vehicle
        // straightens by itself once the steering returns to 0.
        body->setRotation(rw::eulerToQuat(glm::vec3(0.f, v.x * tilt, 0.f)));
        const glm::vec3 v2 = body->velocity();
        // A sideways speed of 20 gives 0.6; from about 36.7 upwards the value stays at 1.1, and
        // likewise at -1.1 for the other direction.
        if (SoundController* sc = SoundController::Static.get())
            sc->changePitchEngine(std::clamp(v2.x * kPitchPerLateral, -kPitchLimit, kPitchLimit));
        stopAtLimits(*body, x);
    }

    // Only the state changes here: the rest of this step still runs, and deathStep follows on the
    // next one.
    if (health <= 0.f) {
        playSound("crash");
        presentstate = PlayercarStates::dead;
    }

    // An empty bar is left out, so the alarm does not join the crash sound. Clearing the flag
    // holds the sound back until AlarmCall sets it again 0.2 s later, so it repeats while health
    // stays under 0.15.
    if (health > 0.f && health < kLowHealth && alarm) {
        playSound("Alarm");
        alarm = false;
        invoke("AlarmCall", kAlarmRearm);
    }

    // Closes 0.3% of the remaining gap per physics step, whatever the step's length: from 20
    // towards 25 the first step adds 0.015. The gains shrink with the gap.
    carSpeed = carSpeed + (topSpeedToReach - carSpeed) * kSpeedRamp;
}

float playerCarControl::withinLimits(float x) {
    if (limits.size() >= 2) {
        // Written as max-then-min rather than std::clamp, so limits entered the wrong way round
        // pin the vehicle to entry 1 instead of being undefined.
        return std::min(std::max(x, limits[0]), limits[1]);
    }
    // This is reached on every moving step, so the flag keeps the message to one line per vehicle.
    if (!reportedNoLimits_) {
        reportedNoLimits_ = true;
        rw::Log::info("playerCarControl on " + gameObject().name() +
                      " has fewer than two lane limits; it is not kept on the road.");
    }
    return x;
}

// The clamp places the body before the physics step, which then carries it on by a step's
// sideways travel: at full tilt that would leave it standing past the limit until the next
// clamp. So the sideways speed it takes into the step is cut to what reaches the limit. The yaw
// and the engine pitch have already followed the full steering velocity, as they should.
void playerCarControl::stopAtLimits(rw::Rigidbody& body, float x) {
    // The same test as in withinLimits; without it the reads below could run past the end of the
    // list.
    if (limits.size() < 2) return;
    const float dt = rw::Time::fixedDeltaTime();
    glm::vec3 v = body.velocity();
    // Each bound is the speed that just reaches a limit within one step. With limits of -3 and 3,
    // x at 2.9 and a step of 0.02 s, the right bound is 0.1 / 0.02 = 5, so a speed of 10 is cut to
    // 5.
    v.x = std::min(std::max(v.x, (limits[0] - x) / dt), (limits[1] - x) / dt);
    body.setVelocity(v);
}

void playerCarControl::deathStep() {
    shakeCamera(1.f);
    if (rw::Animator* anim = PlayerAnim.get()) anim->setTrigger("Dead");
    if (auto* own = gameObject().getComponent<rw::Collider>()) own->setEnabled(false);
    if (rw::Rigidbody* body = rigidbody.get()) rw::destroy(body);
    if (GameController* gc = GameController::Static.get())
        gc->CreateExplosion(transform().position(), transform().rotation());
    PlayerCamera::currentCamState = CameraStates::gameEnd;
    if (Kel_IngameUiControl* hud = Kel_IngameUiControl::Static.get()) hud->GameEnd();
    if (SoundController* sc = SoundController::Static.get()) {
        // The HUD's GameEnd silences the booster too, but this also covers a scene without a HUD.
        if (rw::AudioSource* booster = sc->Booster.get()) booster->setVolume(0.f);
    }
    turnSpeed = 0.f;
    carSpeed = 0.f;
    wheelSpeed = 0.f;
    steerAngle = 0.f;
    // Leaving the dead state here is what keeps the explosion and the other effects from repeating
    // on the next step.
    presentstate = PlayercarStates::none;
}

void playerCarControl::Skid_marks_Enabled() {
    // The tilt test is one-sided on purpose: only a tilt to the right lays skid marks.
    const float keyboardAxis = rw::Input::getAxis("Horizontal");
    // Reads the input axis itself, not moveHorizontal. A nonzero axis in either direction is
    // enough; otherwise the sideways acceleration has to exceed 0.2, which doubled is the 0.4
    // threshold.
    const bool on = keyboardAxis > 0.f || keyboardAxis < 0.f || 2.f * rw::Input::acceleration().x > kTiltSkidThreshold;
    for (std::size_t i = 0; i < 2 && i < skid_marks.size(); ++i) {
        if (rw::TrailRenderer* trail = skid_marks[i].get()) trail->setEnabled(on);
    }
}

// Turns the two slot counts into animator flags. A count other than 0 or 1 sets no flags for its
// side, so they stay as they were.
void playerCarControl::PlayerinRisk() {
    rw::Animator* anim = PlayerAnim.get();
    if (!anim) return;
    if (leftslots == 0) {
        anim->setBool("Idle", true);
        anim->setBool("Left", false);
    } else if (leftslots == 1) {
        anim->setBool("Left", true);
        anim->setBool("Idle", false);
    }
    if (rightslots == 0) {
        anim->setBool("Right", false);
        anim->setBool("Idle", true);
    } else if (rightslots == 1) {
        anim->setBool("Right", true);
        anim->setBool("Idle", false);
    }
}

void playerCarControl::onCollisionEnter(const rw::Collision& collision) {
    const float now = rw::Time::timeSinceLevelLoad();
    rw::Collider* other = collision.collider.get();
    if (other && contains(other->gameObject().tag(), "EnemyCars")) {
        // A body is added only when the car has none, so a car that already has one gets no second
        // body and no push.
        if (rw::GameObject* wreck = collision.gameObject.get(); wreck && !wreck->getComponent<rw::Rigidbody>()) {
            auto* pushed = wreck->addComponent<rw::Rigidbody>();
            pushed->addForce(glm::vec3(0.f, 0.f, kTrafficPush), rw::ForceMode::Force);
        }
        shakeCamera(0.01f);
        presentstate = PlayercarStates::dead;
        playSound("crash");
    }
    // The state test comes after the traffic branch, so a fatal crash throws no sparks. Other
    // contacts give at most one burst every 2 s.
    if (now - lastSparksTime > kSparksEvery && presentstate != PlayercarStates::dead) {
        lastSparksTime = now;
        GameController* gc = GameController::Static.get();
        if (gc && gc->hitParticles) {
            for (const rw::ContactPoint& contact : collision.contacts)
                rw::instantiate(gc->hitParticles, contact.point, rw::eulerToQuat(contact.normal));
        }
    }
}

void playerCarControl::onTriggerEnter(rw::Collider& other) {
    if (!contains(other.gameObject().tag(), "Damagecars")) return;
    shakeCamera(0.03f);
    const float now = rw::Time::timeSinceLevelLoad();
    // The shake above happens on each hit, but the sound has a gap: after one at 10.0 s, a hit at
    // 10.3 is silent and one at 10.6 sounds.
    if (now - lastPlaySound > kCarHitEvery) {
        playSound("CarHit");
        lastPlaySound = now;
    }
}

void playerCarControl::AlarmCall() { alarm = true; }

void playerCarControl::NitroAnimTrigger() {
    if (rw::Animator* anim = PlayerAnim.get()) anim->setTrigger("Nitro");
}

void playerCarControl::Bulletegenerateinposition1() { fire(Bullet1, BulletPosition1); }
void playerCarControl::Bulletegenerateinposition2() { fire(Bullet1, BulletPosition2); }
void playerCarControl::Bulletegenerateinposition3() { fire(Bullet2, BulletPosition3); }
void playerCarControl::Bulletegenerateinposition4() { fire(Bullet2, BulletPosition4); }

// The sound follows the stored gun index, not the bullet passed in, and plays before the muzzle is
// checked, so it is heard even when no bullet can be made. An index outside 0 to 2 is silent.
void playerCarControl::fire(const rw::Template& bullet, const rw::Ref<rw::GameObject>& muzzle) {
    switch (rw::Settings::getInt(Keys::gunindex)) {
    case 0: playSound("Bullet1"); break;
    case 1: playSound("Bullet2"); break;
    case 2: playSound("Bullet3"); break;
    default: break;
    }
    rw::GameObject* point = muzzle.get();
    if (!point || !bullet) return;
    // Bullets are given 1.5 s to live from the moment they are made, so misses do not pile up.
    if (rw::GameObject* clone = rw::instantiate(bullet, point->transform().position(), point->transform().rotation()))
        rw::destroy(clone, kBulletLifetime);
}
