/*
 * Sets up the player's vehicle, then spawns by distance travelled along z. Three timed calls keep
 * rotating presentstate from start onwards, while update waits for isGameStarted and stops at
 * isgameOver. Each frame it compares the vehicle's z with two baselines, LastPosition for traffic
 * and finalposition for zombies, and calls CreateCars or ZombieCreating, which choose a template
 * through pick and place it ahead of the vehicle. Which zombie appears therefore depends on where
 * the timer stands when the distance is reached.
 */
#include "run/GameController.h"

#include "platform/core/Random.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "state/Keys.h"

#include <string>

namespace {

constexpr float kTrafficEvery = 70.f;
constexpr float kZombieEvery = 20.f;
constexpr float kTrafficAhead = 50.f;
constexpr float kTrafficLifetime = 15.f;
constexpr float kZombieHeight = -0.406f;
constexpr float kSideZombieX = 3.5f;
constexpr float kLeftZombieAhead = 40.f;
constexpr float kRightZombieAhead = 30.f;
constexpr float kWalkerAhead = 20.f;
constexpr float kWalkerLifetime = 12.f;
constexpr int kMostChasersPerSide = 1; // a spawn is allowed while the side counts this many or fewer

const glm::quat kIdentity{1.f, 0.f, 0.f, 0.f};

} // namespace

// An empty list is a scene-content fault; one line says which, and the spawn is skipped.
const rw::Template* GameController::pick(const std::vector<rw::Template>& list, const char* listName) {
    if (list.empty()) {
        // insert reports true only for a name not yet in the set, so each list name is logged once
        // and not on every spawn attempt.
        if (reportedEmpty_.insert(listName).second)
            rw::Log::info(std::string("GameController has no templates in ") + listName + "; nothing is spawned.");
        return nullptr;
    }
    // The upper bound is exclusive: three templates give index 0, 1 or 2. The pointer leads into
    // the caller's list, so it must be used before that list changes.
    return &list[static_cast<std::size_t>(rw::Random::range(0, static_cast<int>(list.size())))];
}

void GameController::onEnable() { Static = this; }

void GameController::start() {
    // A vehicle already in the scene wins; the stored choice is read only when none is tagged.
    playerobject = rw::GameObject::findWithTag("Player");
    if (!playerobject && !playerCars.empty()) {
        int index = rw::Settings::getInt(Keys::VehicleIndex, 0);
        // The index comes from settings and may not fit the list: with five vehicles, 7 or -1
        // falls back to 0, as does an empty slot.
        if (index < 0 || index >= static_cast<int>(playerCars.size()) || !playerCars[static_cast<std::size_t>(index)]) {
            rw::Log::info("VehicleIndex " + std::to_string(index) + " has no vehicle template; vehicle 0 is used.");
            index = 0;
        }
        playerobject = rw::instantiate(playerCars[static_cast<std::size_t>(index)]);
    }
    if (rw::GameObject* car = playerobject.get()) {
        // Both baselines begin at the vehicle's own z, so the first spawns are measured from where
        // it stands and not from the world origin.
        LastPosition = car->transform().position().z;
        finalposition = LastPosition;
    } else {
        rw::Log::info("GameController has no player vehicle: the scene holds no object tagged \"Player\" and no "
                      "vehicle template could be cloned.");
    }
    CreateLeft();
}

const rw::CallTable& GameController::calls() const {
    static const rw::CallTable table = rw::CallTable()
                                           .on("CreateLeft", &GameController::CreateLeft)
                                           .on("CreateRight", &GameController::CreateRight)
                                           .on("Createmiddle", &GameController::Createmiddle)
                                           .on("onGameStart", &GameController::onGameStart)
                                           .on("CreateCars", &GameController::CreateCars)
                                           .on("ZombieCreating", &GameController::ZombieCreating);
    return table;
}

// Each step books the next by name, so the names must match those in calls(). Left lasts 2 s,
// right 1.5 s and middle 1 s, a full cycle of 4.5 s.
void GameController::CreateLeft() {
    presentstate = ZombieCreateStates::left;
    invoke("CreateRight", 2.f);
}

void GameController::CreateRight() {
    presentstate = ZombieCreateStates::right;
    invoke("Createmiddle", 1.5f);
}

void GameController::Createmiddle() {
    presentstate = ZombieCreateStates::middle;
    invoke("CreateLeft", 1.f);
}

void GameController::onGameStart() { isGameStarted = true; }

void GameController::update() {
    if (!isGameStarted || isgameOver) return;
    rw::GameObject* car = playerobject.get();
    if (!car) return;
    const float z = car->transform().position().z;
    // At most one kind is spawned per frame and traffic goes first; a zombie due in the same frame
    // waits for the next. With LastPosition 0 and finalposition 50, z = 71 brings traffic, and the
    // following frame a zombie.
    if (z - LastPosition > kTrafficEvery) {
        CreateCars();
        // The baseline moves even if CreateCars placed nothing, so a skipped spawn is not retried
        // until another 70 units have passed. The reference is resolved again because it may have
        // emptied during the spawn.
        if (rw::GameObject* still = playerobject.get()) LastPosition = still->transform().position().z;
    } else if (z - finalposition > kZombieEvery) {
        ZombieCreating();
        if (rw::GameObject* still = playerobject.get()) finalposition = still->transform().position().z;
    }
}

// Locations share sets, and the set numbers do not follow the location numbers. A location outside
// 0 to 9 gives null, which means no traffic.
const std::vector<rw::Template>* GameController::trafficSetForLocation(int location) const {
    switch (location) {
    case 0: return &car1;
    case 1:
    case 2: return &car2;
    case 3:
    case 7:
    case 9: return &car4;
    case 4: return &car5;
    case 5: return &car3;
    case 6:
    case 8: return &car6;
    default: return nullptr;
    }
}

void GameController::CreateCars() {
    const std::vector<rw::Template>* set = trafficSetForLocation(rw::Settings::getInt(Keys::location));
    if (!set) return;
    rw::GameObject* car = playerobject.get();
    if (!car) return;
    const rw::Template* t = pick(*set, "a traffic set");
    if (!t) return;
    const float z = car->transform().position().z;
    rw::GameObject* clone = rw::instantiate(*t, glm::vec3(0.f, 0.f, z + kTrafficAhead), kIdentity);
    // Traffic cloned during a run is removed after its lifetime; once the game is over, a new
    // clone is left without a timer.
    if (clone && !isgameOver) rw::destroy(clone, kTrafficLifetime);
}

void GameController::ZombieCreating() {
    rw::GameObject* car = playerobject.get();
    if (!car) return;
    const float z = car->transform().position().z;
    switch (presentstate) {
    case ZombieCreateStates::left: {
        // Counts 0 and 1 pass and 2 stops, so a side can reach two chasers. The count rises only
        // when a clone was really made, and this class never lowers it.
        if (numberofzombiesleft > kMostChasersPerSide) return;
        const rw::Template* t = pick(Zombies, "Zombies");
        if (t && rw::instantiate(*t, glm::vec3(-kSideZombieX, kZombieHeight, z + kLeftZombieAhead), kIdentity))
            numberofzombiesleft += 1;
        break;
    }
    case ZombieCreateStates::right: {
        if (numberofzombiesright > kMostChasersPerSide) return;
        const rw::Template* t = pick(Zombies, "Zombies");
        if (t && rw::instantiate(*t, glm::vec3(kSideZombieX, kZombieHeight, z + kRightZombieAhead), kIdentity))
            numberofzombiesright += 1;
        break;
    }
    case ZombieCreateStates::middle: {
        const rw::Template* t = pick(NormalZombie, "NormalZombie");
        if (!t) return;
        // Reversed bounds on purpose: the walkers stand on -2 … 3.
        const int x = rw::Random::range(3, -3);
        rw::GameObject* clone =
            rw::instantiate(*t, glm::vec3(static_cast<float>(x), kZombieHeight, z + kWalkerAhead), kIdentity);
        if (clone && !isgameOver) rw::destroy(clone, kWalkerLifetime);
        break;
    }
    }
}

void GameController::CreateExplosion(glm::vec3 pos, glm::quat rot) {
    if (explosionPrefab) rw::instantiate(explosionPrefab, pos, rot);
}
