#pragma once
// The smallest run a zombie needs: a run controller, a vehicle with an attach point and two lane
// targets a side, the HUD's counters and health bar, and a sound manager that knows every sound
// the zombies and guns ask for. The controllers are switched off, so only the behaviours under
// test act; their instance references are set as the scene would set them.
#include "EngineTest.h"

#include "content/enemies/Enemies.h"
#include "enemies/SmartZombieController.h"
#include "enemies/ZombiestargetLeft.h"
#include "enemies/ZombiestargetRight.h"
#include "frontend/SoundController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scenes/Scene.h"
#include "platform/ui/Image.h"
#include "run/GameController.h"
#include "run/playerCarControl.h"
#include "runui/Kel_IngameUiControl.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace rw::test {

using Side = GameController::ZombieCreateStates;
using ZState = SmartZombieController::ZombieStates;

inline constexpr float kStep = 0.02f; // one physics step per frame

class RunFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PhysicsSystem::get();
        leftTargets.clear();
        rightTargets.clear();
        buildSounds();

        run = GameObject::create("GameController")->addComponent<GameController>();
        run->setEnabled(false);

        vehicle = GameObject::create("Vehicle");
        vehicle->setTag("Player");
        vehicle->transform().setPosition({0.f, -0.443f, 0.f});
        auto* body = vehicle->addComponent<Rigidbody>();
        body->setIsKinematic(true);
        body->setUseGravity(false);
        auto* box = vehicle->addComponent<BoxCollider>();
        box->setCenter({0.f, 0.7f, 0.f});
        box->setSize({1.8f, 1.4f, 4.f});
        attach = GameObject::create("ZombieAttach", vehicle);
        attach->transform().setLocalPosition({0.f, 1.4f, 0.f});
        for (auto [name, x, z] : {std::tuple{"L1", -1.3f, 0.8f}, std::tuple{"L2", -1.3f, -0.8f},
                                  std::tuple{"R1", 1.3f, 0.8f}, std::tuple{"R2", 1.3f, -0.8f}}) {
            GameObject* t = GameObject::create(name, vehicle);
            t->setTag(x < 0.f ? "ZombiePositionLeft" : "ZombiePositionRight");
            t->transform().setLocalPosition({x, 0.75f, z});
            auto* s = t->addComponent<SphereCollider>();
            s->setRadius(0.45f);
            s->setIsTrigger(true);
            (x < 0.f ? leftTargets : rightTargets).push_back(t);
        }
        car = vehicle->addComponent<playerCarControl>();
        car->parent = attach;
        car->setEnabled(false);
        vehicle->addComponent<ZombiestargetLeft>();
        vehicle->addComponent<ZombiestargetRight>();
        run->playerobject = vehicle;

        GameObject* hudObject = GameObject::create("Hud");
        hud = hudObject->addComponent<Kel_IngameUiControl>();
        hud->setEnabled(false);
        Kel_IngameUiControl::Static = hud;
        carBar = GameObject::create("PlayerHealthBar", hudObject)->addComponent<Image>();
        hud->playerhealthimage = carBar;
    }

public:
    // Clones a real smart zombie on a side, as the spawner does: the side's count goes up first. It
    // reads the side when it starts, so zombies of different sides need a frame between them.
    SmartZombieController* spawn(Side side, glm::vec3 at) {
        run->presentstate = side;
        if (side == Side::left) run->numberofzombiesleft += 1;
        if (side == Side::right) run->numberofzombiesright += 1;
        GameObject* z = instantiate(content::smartZombieTemplate(), at, glm::quat(1.f, 0.f, 0.f, 0.f));
        return z ? z->getComponent<SmartZombieController>() : nullptr;
    }
    glm::vec3 targetPosition(GameObject* t) const { return t->transform().position(); }

    // A collider standing for something the zombie meets: a bullet, a damaging volume, a lane target.
    Collider* thing(const std::string& name, const std::string& tag, glm::vec3 at = glm::vec3(0.f, 50.f, 0.f)) {
        GameObject* g = GameObject::create(name);
        g->setTag(tag);
        g->transform().setPosition(at);
        auto* c = g->addComponent<BoxCollider>();
        c->setIsTrigger(true);
        return c;
    }

    static void steps(int n) { frames(n, kStep); }

    static long count(const std::string& clip, std::size_t from = 0) {
        const auto& s = AudioSystem::get().sounds();
        return std::count_if(s.begin() + static_cast<long>(std::min(from, s.size())), s.end(),
                             [&](const SoundRecord& r) { return r.clip == clip; });
    }
    static long logged(const std::string& text) {
        return std::count_if(Log::lines().begin(), Log::lines().end(), [&](const LogLine& l) { return l.text == text; });
    }
    static int live(const char* name) {
        int n = 0;
        for (Scene* s : World::get().loadedScenes()) {
            for (const auto& r : s->roots()) n += r->name() == name && !r->destroyQueued() ? 1 : 0;
        }
        return n;
    }

    GameController* run = nullptr;
    GameObject* vehicle = nullptr;
    GameObject* attach = nullptr;
    playerCarControl* car = nullptr;
    Kel_IngameUiControl* hud = nullptr;
    Image* carBar = nullptr;
    std::vector<GameObject*> leftTargets, rightTargets;

private:
    void buildSounds() {
        GameObject* g = GameObject::create("SoundController");
        auto* sc = g->addComponent<SoundController>();
        for (int i = 0; i < 3; ++i) {
            auto* src = g->addComponent<AudioSource>();
            src->setPlayOnAwake(false);
            sc->audioSources.emplace_back(src);
        }
        for (const char* name : {"ZomieHit", "ZomieRoar", "ZomieRoar2", "Death2", "Death3", "PlayerShit", "PlayerHaha",
                                 "Bullet1", "Bullet2", "Bullet3"}) {
            sc->ClipsName.emplace_back(name);
            sc->Clips.push_back(AudioClip::create(name, std::vector<float>(64, 0.f), 8000));
        }
        SoundController::Static = sc;
    }
};

} // namespace rw::test
