/*
 * Drives a simple walking enemy through a small state value. At start the zombie picks its facing
 * from the run controller's presentstate, so that must still hold this zombie's side when start
 * runs. Each update then moves it until the vehicle's trigger or a tap ends the walk. The trigger
 * path does the bookkeeping and removes the object, while the tap path only changes the state and
 * leaves the rest to the next update.
 */
#include "enemies/NormalZombieController.h"

#include "frontend/SoundController.h"
#include "platform/core/Random.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/time/Time.h"
#include "run/GameController.h"
#include "runui/Kel_IngameUiControl.h"

#include <string>

namespace {
constexpr float kCorpseLife = 1.1f;
}

void NormalZombieController::start() {
    thistrans = &gameObject();
    rigidbody = gameObject().getComponent<rw::Rigidbody>();
    collider = gameObject().getComponent<rw::Collider>();
    GameController* run = GameController::Static.get();
    if (run) {
        playerobject = run->playerobject;
        switch (run->presentstate) {
        case GameController::ZombieCreateStates::left:
            transform().rotate({0.f, 90.f, 0.f});
            isLeft = true;
            break;
        case GameController::ZombieCreateStates::right:
            transform().rotate({0.f, -90.f, 0.f});
            isRight = true;
            break;
        case GameController::ZombieCreateStates::middle:
            transform().rotate({0.f, 180.f, 0.f});
            // Kinematic and a trigger, so contact is reported without the physics step pushing the
            // zombie about.
            if (rw::Rigidbody* rb = rigidbody.get()) rb->setIsKinematic(true);
            if (rw::Collider* c = collider.get()) c->setIsTrigger(true);
            break;
        }
    }
    if (rw::Animator* a = ZombieAnim.get()) a->setBool("Walk", true);
    thisTransform = &gameObject();
}

void NormalZombieController::update() {
    switch (PresentState) {
    case ZombieStates::walk:
        // Scaled by frame time, so moveSpeed is in units per second: 2 over a 0.05 s frame moves
        // 0.1.
        if (rw::GameObject* t = thisTransform.get()) t->transform().translate({0.f, 0.f, moveSpeed * rw::Time::deltaTime()});
        break;
    case ZombieStates::dead:
        if (rw::Animator* a = ZombieAnim.get()) a->setBool("death", true);
        // Moving on at once means the death flag is set on one frame only; none then keeps the
        // zombie still.
        PresentState = ZombieStates::none;
        break;
    case ZombieStates::none:
        break;
    }
}

void NormalZombieController::onTriggerEnter(rw::Collider& other) {
    rw::GameObject& h = other.gameObject();
    if (h.name().find("carTrigger") == std::string::npos) return;
    PresentState = ZombieStates::dead;
    if (Kel_IngameUiControl* hud = Kel_IngameUiControl::Static.get()) {
        hud->inGameKillsCount += 1;
        hud->inGameCashCount += 5;
    }
    // The corpse and blood take the pose of the vehicle's trigger, not the zombie's.
    const glm::vec3 at = h.transform().position();
    const glm::quat turn = h.transform().rotation();
    if (DeadZombie) {
        if (rw::GameObject* corpse = rw::instantiate(DeadZombie, at, turn)) rw::destroy(corpse, kCorpseLife);
    }
    if (Blood) rw::instantiate(Blood, at, turn);
    const int r = rw::Random::range(0, 3);
    if (SoundController* s = SoundController::Static.get()) s->playSoundFromName(r == 0 ? "Death2" : r == 1 ? "ZomieRoar" : "Death3");
    rw::destroy(&gameObject());
}

void NormalZombieController::onMouseDown() {
    rw::Log::info("dumb zombie is destroyed");
    PresentState = ZombieStates::dead;
}
