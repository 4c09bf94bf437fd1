/*
 * Runs an attacking zombie as a state machine whose transitions come from two places. The
 * per-frame steps carry it from walking to running to leaping by its distance to the vehicle,
 * while trigger contacts decide when it latches on or dies. At start a roadside zombie takes a
 * lane target out of a pool shared by its whole side, and onDisable puts it back, so the two must
 * stay paired. Kills and cash go to the HUD, and the vehicle's slot flags are written while a
 * zombie rides on it.
 */
#include "enemies/SmartZombieController.h"

#include "enemies/ZombiestargetLeft.h"
#include "enemies/ZombiestargetRight.h"
#include "frontend/SoundController.h"
#include "platform/core/ClassField.h"
#include "platform/core/Random.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/settings/Settings.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "run/GameController.h"
#include "run/playerCarControl.h"
#include "runui/Kel_IngameUiControl.h"
#include "state/Keys.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace {

using States = SmartZombieController::ZombieStates;
using Side = GameController::ZombieCreateStates;

// Seconds a dying zombie stays in the scene; update keeps its death flag set for that time.
constexpr float kLatchedDestroyDelay = 2.5f;
constexpr float kBloodSplashLife = 0.06f;
constexpr float kRunOverCorpseLife = 1.1f;
constexpr float kRayLength = 100.f;
// Must stay above kLeapDistance, so that a zombie runs before it may leap: at 18 units it runs, at
// 11 it starts looking for the vehicle ahead.
constexpr float kRunDistance = 20.f;
constexpr float kLeapDistance = 12.f;

void playSound(const char* name) {
    if (SoundController* s = SoundController::Static.get()) s->playSoundFromName(name);
}

// One of the three death cries, drawn as the zombie dies.
const char* deathCry() {
    switch (rw::Random::range(0, 3)) {
    case 0: return "Death2";
    case 1: return "ZomieRoar";
    default: return "Death3";
    }
}

// Without a HUD there is nowhere to keep the totals, so the kill is simply not counted.
void countKill(int cash) {
    if (Kel_IngameUiControl* hud = Kel_IngameUiControl::Static.get()) {
        hud->inGameKillsCount += 1;
        hud->inGameCashCount += cash;
    }
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// A zombie with no run around it is a content fault worth one line, not one per zombie.
void reportNoRunOnce() {
    static rw::ClassField<bool> reported{false};
    if (reported) return;
    reported = true;
    rw::Log::info("SmartZombieController: there is no run controller with a player vehicle; the zombie has "
                  "nothing to chase.");
}

// Takes a random target out of a side's pool; null when the pool holds none.
rw::Ref<rw::GameObject> takeTarget(std::vector<rw::Ref<rw::GameObject>>& pool, const char* side, bool& missed) {
    // missed is how latchOn later learns that this zombie has no place on the vehicle.
    if (pool.empty()) {
        missed = true;
        rw::Log::info(std::string("SmartZombieController: the ") + side +
                      " lane-target pool is empty; this zombie takes no target and will not latch on.");
        return {};
    }
    // The upper bound is exclusive, so a pool of three gives an index from 0 to 2.
    const int i = rw::Random::range(0, static_cast<int>(pool.size()));
    rw::Ref<rw::GameObject> target = pool[static_cast<std::size_t>(i)];
    // Erasing the entry reserves it: another zombie on this side cannot draw the same target until
    // onDisable returns it.
    pool.erase(pool.begin() + i);
    return target;
}

// Damage is a fraction of a full bar, so guns 0, 1 and 2 need four, two and one hits to empty it.
// An unknown index does no damage.
float gunDamage(int gun) {
    switch (gun) {
    case 0: return 0.25f;
    case 1: return 0.5f;
    case 2: return 1.0f;
    default: return 0.f;
    }
}

} // namespace

// Reads presentstate once to fix the side for good, so the run controller must still hold this
// zombie's side at this point. The isLeft and isRight flags set here steer the leap, the latch and
// the return of the target later on.
void SmartZombieController::start() {
    // A time limit: CheckAttack removes the zombie after 15 seconds unless it has begun attacking
    // by then.
    invoke("CheckAttack", 15.f);

    thistrans = &gameObject();
    rigidbody = gameObject().getComponent<rw::Rigidbody>();
    collider = gameObject().getComponent<rw::Collider>();
    GameController* run = GameController::Static.get();
    if (run && run->playerobject) {
        PlayerTransform = run->playerobject;
    } else {
        reportNoRunOnce();
    }

    if (run) {
        switch (run->presentstate) {
        case Side::left:
            transform().rotate({0.f, 90.f, 0.f});
            isLeft = true;
            // A zero count leaves start here, before a target is drawn and before zombiehealth is
            // set; missedTarget_ stays false.
            if (run->numberofzombiesleft == 0) return;
            zombiepositionLeft = takeTarget(ZombiestargetLeft::Avalabletargets, "left", missedTarget_);
            break;
        case Side::right:
            transform().rotate({0.f, -90.f, 0.f});
            isRight = true;
            if (run->numberofzombiesright == 0) return;
            zombiepositionRight = takeTarget(ZombiestargetRight::Avalabletargets, "right", missedTarget_);
            break;
        case Side::middle:
            transform().rotate({0.f, -90.f, 0.f});
            // Kinematic and a trigger from the outset; side zombies get these only when they leap
            // or latch on.
            if (rw::Rigidbody* rb = rigidbody.get()) rb->setIsKinematic(true);
            if (rw::Collider* c = collider.get()) c->setIsTrigger(true);
            break;
        }
    }

    // These match the number of hits gunDamage needs to empty a full bar. The bar's fill, not this
    // number, decides death in onTriggerEnter.
    switch (rw::Settings::getInt(Keys::gunindex, 0)) {
    case 0: zombiehealth = 4; break;
    case 1: zombiehealth = 2; break;
    case 2: zombiehealth = 1; break;
    default: break;
    }
}

void SmartZombieController::update() {
    switch (PresentState) {
    case States::walk: walkStep(); break;
    case States::run: runStep(); break;
    case States::jumpToCar: jumpStep(); break;
    case States::Attack: attackStep(); break;
    // Repeated each frame until the delayed destroy takes the object away.
    case States::dead: setAnimBool("death", true); break;
    case States::none: break;
    }
}

// Without a player vehicle the distance is never measured, so the zombie just walks on until
// something removes it.
void SmartZombieController::walkStep() {
    setAnimBool("Walk", true);
    transform().translate({0.f, 0.f, moveSpeed * rw::Time::deltaTime()});
    setHealthBarShown(false);
    rw::GameObject* player = PlayerTransform.get();
    if (!player) return;
    distance = glm::distance(transform().position(), player->transform().position());
    if (distance < kRunDistance) PresentState = States::run;
}

// Moves at five times the walking speed. Being close is not enough to leap: a ray along the
// zombie's facing must also hit something tagged as the player, which means the vehicle is
// straight ahead of it.
void SmartZombieController::runStep() {
    setAnimBool("Run", true);
    setAnimBool("Walk", false);
    transform().translate({0.f, 0.f, moveSpeed * 5.f * rw::Time::deltaTime()});
    rw::GameObject* player = PlayerTransform.get();
    if (!player) return;
    distance = glm::distance(transform().position(), player->transform().position());
    if (distance < kLeapDistance) {
        rw::RaycastHit hit;
        if (rw::Physics::raycast(transform().position(), transform().forward(), kRayLength, hit) && hit.gameObject &&
            contains(hit.gameObject->tag(), "Player")) {
            const float x = transform().position().x;
            const float playerX = player->transform().position().x;
            // One that has already crossed past the vehicle keeps running and leaves the bar alone.
            if (isLeft && x > playerX) return;
            // The right side is the mirror case: with the vehicle at x 0, a zombie at x 3 may leap
            // and one at x -1 runs on.
            if (isRight && x < playerX) return;
            PresentState = States::jumpToCar;
            setAnimBool("Run", true);
            setAnimBool("Walk", false);
        }
        setHealthBarShown(false);
    }
}

void SmartZombieController::jumpStep() {
    setAnimBool("Run", false);
    setAnimBool("Walk", false);
    // As a trigger it can overlap the vehicle and its lane targets instead of being stopped by
    // them.
    if (rw::Collider* c = collider.get()) c->setIsTrigger(true);
    rw::GameObject* destination = nullptr;
    if (isRight) {
        destination = zombiepositionRight.get();
    } else if (isLeft) {
        destination = zombiepositionLeft.get();
    }
    if (destination) {
        const glm::vec3 from = transform().position();
        // Read afresh each frame, so a target that moves is followed.
        const glm::vec3 to = destination->transform().position();
        const glm::vec3 gap = to - from;
        const float length = glm::length(gap);
        const float step = speed * rw::Time::deltaTime();
        // Snaps to the target once it is within one step, so it cannot overshoot, and a zero
        // length never reaches the division. With a gap of 3, speed 6 and a 0.1 s frame it moves
        // 0.6 along the gap.
        transform().setPosition(length <= step || length == 0.f ? to : from + gap / length * step);
    }
    setHealthBarShown(false);
}

// Runs every frame while latched on, so each setting here is repeated and the HUD's health call is
// made once per frame, not once per attack.
void SmartZombieController::attackStep() {
    // Makes CheckAttack spare this zombie when its 15 seconds are up.
    isAttack = true;
    if (rw::Rigidbody* rb = rigidbody.get()) rb->setIsKinematic(true);
    speed = 0.f;
    setAnimBool("Attack", true);
    setAnimBool("Walk", false);

    playerCarControl* car = playerCarControl::Static.get();
    rw::GameObject* parent = car ? car->parent.get() : nullptr;
    if (parent) {
        // Parenting makes the zombie ride along with the vehicle; the slot flag is written only
        // once the parent is confirmed.
        gameObject().setParentObject(parent, true);
        if (isLeft && gameObject().parentObject() == parent) {
            car->leftslots = 1;
        } else if (isRight && gameObject().parentObject() == parent) {
            car->rightslots = 1;
        }
    }
    if (rw::Collider* c = collider.get()) c->setIsTrigger(true);
    setHealthBarShown(true);
    if (Kel_IngameUiControl* hud = Kel_IngameUiControl::Static.get()) hud->DecreasePlayerHealth();
}

// The checks are independent and run in order, so one contact can pass more than one of them. Lane
// targets count only for a zombie of the same side that is not dead and has not latched on before.
void SmartZombieController::onTriggerEnter(rw::Collider& other) {
    rw::GameObject& h = other.gameObject();
    Kel_IngameUiControl* hud = Kel_IngameUiControl::Static.get();
    const bool nitrous = hud && hud->isN2o;

    if (h.tag() == "ZombiePositionLeft" && PresentState != States::dead && !isOnce && isLeft) {
        // During a boost, touching the lane target kills the zombie instead of letting it latch
        // on.
        if (nitrous) {
            PresentState = States::dead;
            dieAfterDelay();
            countKill(15);
        } else {
            latchOn(other);
        }
    }
    if (h.tag() == "ZombiePositionRight" && PresentState != States::dead && !isOnce && isRight) {
        if (nitrous) {
            PresentState = States::dead;
            dieAfterDelay();
        } else {
            latchOn(other);
        }
    }
    if (contains(h.tag(), "Damagecars")) {
        playSound("ZomieHit");
        playSound(deathCry());
        danagecarhit -= 1;
        if (rw::Image* bar = healthimage.get()) {
            // Two scrapes finish a full bar: 1 goes to 0.5, then to 0. Both values are exact in
            // floating point, so the equality test holds for them.
            bar->setFillAmount(bar->fillAmount() - 0.5f);
            if (bar->fillAmount() == 0.f) {
                PresentState = States::dead;
                dieAfterDelay();
                countKill(15);
                detachFromVehicle();
                if (hud) hud->DecreasePlayerHealth();
            }
        }
    }
    const bool bullet = contains(h.tag(), "Bullets");
    if (bullet) {
        playSound("ZomieRoar2");
        zombiehealth -= 1;
        if (bloodEffect) {
            if (rw::GameObject* splash = rw::instantiate(bloodEffect, h.transform().position(), h.transform().rotation()))
                rw::destroy(splash, kBloodSplashLife);
        }
        if (rw::Image* bar = healthimage.get()) {
            // The gun is looked up at the moment of the hit, so a change of gun since start alters
            // the damage.
            bar->setFillAmount(bar->fillAmount() - gunDamage(rw::Settings::getInt(Keys::gunindex, 0)));
            if (bar->fillAmount() <= 0.f) {
                PresentState = States::dead;
                dieAfterDelay();
                countKill(5);
                // Unparented now because the destroy comes 2.5 seconds later; until then it would
                // go on riding with the vehicle.
                detachFromVehicle();
                if (hud && hud->playerhealthimage) {
                    rw::Image* carBar = hud->playerhealthimage.get();
                    carBar->setFillAmount(carBar->fillAmount() + 0.00005f);
                }
                playSound("PlayerHaha");
                rw::Log::info("PlayerHAHA");
            }
        }
    }
    // An object tagged as a bullet never counts as running the zombie over, whatever its name
    // contains.
    if (!bullet && contains(h.name(), "carTrigger")) {
        if (rw::Collider* c = collider.get()) c->setIsTrigger(true);
        // No delay here, unlike the other deaths: the separate corpse object shows the death
        // instead.
        rw::destroy(&gameObject());
        playSound(deathCry());
        countKill(5);
        const glm::vec3 at = h.transform().position();
        const glm::quat turn = h.transform().rotation();
        if (DeadZombie) {
            if (rw::GameObject* corpse = rw::instantiate(DeadZombie, at, turn)) rw::destroy(corpse, kRunOverCorpseLife);
        }
        if (Blood) rw::instantiate(Blood, at, turn);
    }
}

void SmartZombieController::latchOn(rw::Collider& target) {
    // A zombie that found its side's pool empty when it started has no slot to ride in.
    if (missedTarget_) return;
    // Kinematic, so physics does not pull the zombie off the spot it is placed on below.
    if (rw::Rigidbody* rb = rigidbody.get()) rb->setIsKinematic(true);
    PresentState = States::Attack;
    isOnce = true;
    // Uses the object actually touched, which was matched by tag and not compared with the target
    // taken at start. The next update parents the zombie to the vehicle from here.
    transform().setPosition(target.gameObject().transform().position());
    playSound("ZomieHit");
    invoke("Sound2Call", 0.5f);
    rw::Log::info("PlayerShit");
}

void SmartZombieController::dieAfterDelay() { rw::destroy(&gameObject(), kLatchedDestroyDelay); }

// PresentState must already be dead when this is called, as otherwise the next attackStep would
// parent the zombie to the vehicle again.
void SmartZombieController::detachFromVehicle() {
    gameObject().setParentObject(nullptr, true);
    if (playerCarControl* car = playerCarControl::Static.get()) {
        car->leftslots = 0;
        car->rightslots = 0;
    }
}

// Gives back what start took, so later zombies on this side can draw the target again. A middle
// zombie has neither side flag and leaves the pools and counts alone.
void SmartZombieController::onDisable() {
    GameController* run = GameController::Static.get();
    playerCarControl* car = playerCarControl::Static.get();
    if (isLeft) {
        // A zombie that took no target has none to give back; a null entry would hand the next
        // zombie an attach point that does not exist.
        if (zombiepositionLeft) ZombiestargetLeft::Avalabletargets->push_back(zombiepositionLeft);
        if (run) run->numberofzombiesleft -= 1;
        if (car) car->leftslots = 0;
    } else if (isRight) {
        if (zombiepositionRight) ZombiestargetRight::Avalabletargets->push_back(zombiepositionRight);
        if (run) run->numberofzombiesright -= 1;
    }
}

void SmartZombieController::onBecameInvisible() { rw::destroy(&gameObject()); }

// Maps the names passed to invoke to their methods, so each string must match the one used in
// start or latchOn. The table is built once and shared by all zombies.
const rw::CallTable& SmartZombieController::calls() const {
    static const rw::CallTable table = rw::CallTable()
                                           .on("CheckAttack", &SmartZombieController::CheckAttack)
                                           .on("Sound2Call", &SmartZombieController::Sound2Call);
    return table;
}

void SmartZombieController::CheckAttack() {
    // Nothing in this class clears isAttack, so a zombie that has attacked even once is kept.
    if (!isAttack) rw::destroy(&gameObject());
}

void SmartZombieController::Sound2Call() { playSound("PlayerShit"); }

void SmartZombieController::setHealthBarShown(bool on) {
    // The steps call this every frame, so the bar is touched only when its state really changes.
    if (rw::GameObject* bar = health.get(); bar && bar->activeSelf() != on) bar->setActive(on);
}

void SmartZombieController::setAnimBool(const char* name, bool value) {
    if (rw::Animator* a = ZombieAnim.get()) a->setBool(name, value);
}
