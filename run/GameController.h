#pragma once
// Owns a run: places the player's vehicle when the scene starts and keeps the endless road
// populated, a traffic set every 70 units of progress and a zombie every 20, on the side the
// left -> right -> middle cycle names. It holds the run flags everybody reads.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <set>
#include <string>
#include <vector>

class GameController : public rw::Behaviour {
public:
    RW_COMPONENT(GameController)

    enum class ZombieCreateStates { left = 0, right = 1, middle = 2 };

    static inline rw::Ref<GameController> Static;
    std::vector<rw::Template> playerCars;
    rw::Ref<rw::GameObject> playerobject;
    std::vector<rw::Template> car1;
    std::vector<rw::Template> car2;
    std::vector<rw::Template> car3;
    std::vector<rw::Template> car4;
    std::vector<rw::Template> car5;
    std::vector<rw::Template> car6;
    std::vector<rw::Template> Zombies;
    std::vector<rw::Template> NormalZombie;
    rw::Template explosionPrefab;
    rw::Template hitParticles;
    float LastPosition = 0.f;
    float finalposition = 0.f;
    ZombieCreateStates presentstate = ZombieCreateStates::left;
    bool isGameStarted = false;
    bool isgameOver = false;
    int numberofzombiesleft = 0;
    int numberofzombiesright = 0;

    void onEnable() override;
    void start() override;
    void update() override;
    const rw::CallTable& calls() const override;

    void CreateLeft();
    void CreateRight();
    void Createmiddle();
    void onGameStart();
    void CreateCars();
    void ZombieCreating();
    void CreateExplosion(glm::vec3 pos, glm::quat rot);

private:
    const std::vector<rw::Template>* trafficSetForLocation(int location) const;
    const rw::Template* pick(const std::vector<rw::Template>& list, const char* listName);

    std::set<std::string> reportedEmpty_; // lists already reported as empty
};
