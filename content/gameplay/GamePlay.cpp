// The run scene. Creation order matters once: the run controller comes first, so that its start
// places the vehicle before the roadside spawners look for the object tagged "Player".
#include "content/gameplay/GamePlay.h"

#include "content/enemies/Enemies.h"
#include "content/gameplay/CallOnStart.h"
#include "content/gameplay/Hud.h"
#include "content/gameplay/Weather.h"
#include "content/locations/Locations.h"
#include "content/scenes/Scenes.h"
#include "content/tuning/SpawnerTuning.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "run/GameController.h"
#include "run/ObjectCreatorOnScene.h"

namespace content {
namespace {

// A directional light shines the same way over the whole scene, so only its rotation is set and
// its position is left alone.
rw::GameObject* buildSun() {
    rw::GameObject* sun = rw::GameObject::create("Sun");
    sun->transform().setRotation(rw::eulerToQuat(glm::vec3(50.f, -30.f, 0.f)));
    sun->addComponent<rw::Light>()->type = rw::LightType::Directional;
    return sun;
}

// The controller gets templates, not finished objects. The traffic fields count from 1 and
// trafficSet from 0, so car1 takes set 0 and car6 takes set 5.
rw::GameObject* buildRunController() {
    rw::GameObject* g = rw::GameObject::create("GameController");
    auto* gc = g->addComponent<GameController>();
    gc->playerCars = vehicleTemplates();
    gc->car1 = trafficSet(0);
    gc->car2 = trafficSet(1);
    gc->car3 = trafficSet(2);
    gc->car4 = trafficSet(3);
    gc->car5 = trafficSet(4);
    gc->car6 = trafficSet(5);
    // Both are lists with a single entry. The two zombies carry the same tag "Zombie" and differ
    // in their controllers, so they must not be swapped.
    gc->Zombies = {smartZombieTemplate()};
    gc->NormalZombie = {walkerZombieTemplate()};
    gc->explosionPrefab = explosionTemplate();
    gc->hitParticles = sparksTemplate();
    return g;
}

// Makes one spawner for each row of the tuning table, all with the same list of props. The
// returned references are what CallOnStart later walks through.
std::vector<rw::Ref<rw::GameObject>> buildRoadsideSpawners() {
    std::vector<rw::Ref<rw::GameObject>> spawners;
    const std::vector<rw::Template> props = roadsideProps();
    for (const tuning::RoadsideSpawnerSpec& s : tuning::kRoadsideSpawners) {
        rw::GameObject* g = rw::GameObject::create(s.name);
        auto* spawner = g->addComponent<ObjectCreatorOnScene>();
        spawner->ObjectName = s.name;
        spawner->PrefabToCreate = props;
        spawner->OffsetPosition = glm::vec3(s.offsetX, s.offsetY, s.offsetZ);
        spawner->startAtCreationTime = s.startAt;
        spawner->TimeDifferenceBetweenEachCreation = s.every;
        // The flags run x, y, z. Height is not scattered, so only X and Z have scatter values
        // below.
        spawner->RandomizeOffsetAxis = {true, false, true};
        spawner->RandomizeLastValueForX = s.scatterX;
        spawner->X_multipler = s.xMultiplier;
        spawner->RandomizeLastValueForZ = s.scatterZ;
        spawners.emplace_back(g);
    }
    return spawners;
}

} // namespace

void buildGamePlay(rw::Scene& scene) {
    buildSun();
    buildRunController();
    buildRoad();
    rw::GameObject* rig = buildCameraRig();

    // CallOnStart reads both fields in its start, so they must be filled before then. A target
    // that is gone by that time is skipped.
    auto* starter = rw::GameObject::create("RoadsideStart")->addComponent<CallOnStart>();
    starter->targets = buildRoadsideSpawners();
    starter->operation = "StartCreatingObjects";
    buildSceneDressing(); // the stored location's scenery, sky and music

    rw::GameObject* sound = buildRunSoundManager();
    useCameraListener(*sound, *rig);

    // The HUD must exist before the weather is placed, because the weather goes into the settings
    // panel built here.
    buildRunHud(nullptr);
    placeWeather(scene, *rig); // into the HUD's settings panel
}

} // namespace content
