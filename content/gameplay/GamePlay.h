#pragma once
// The run scene "GamePlay", the wheel-physics scene "TestDrive", and the templates they clone. The
// templates are reachable one by one so a test or a tool can clone exactly one of them.
#include "platform/core/Template.h"

#include <vector>

namespace rw {
class GameObject;
class Scene;
} // namespace rw

namespace content {

void buildGamePlay(rw::Scene& scene);
void buildTestDrive(rw::Scene& scene);

// The ten player vehicles in catalogue order (index = "VehicleIndex").
std::vector<rw::Template> vehicleTemplates();
// Traffic set n (0 … 5 for car1 … car6).
std::vector<rw::Template> trafficSet(int n);
rw::Template explosionTemplate();
rw::Template sparksTemplate();
// Stand-ins for the chasing and walking zombies: a tagged trigger box that removes itself.
rw::Template chaserStandIn();
rw::Template walkerStandIn();
// Roadside props; the spawner never picks a list's last entry, so the list ends with a repeat.
std::vector<rw::Template> roadsideProps();

// Scene pieces, each returning its root object.
rw::GameObject* buildRoad();
rw::GameObject* buildCameraRig();
rw::GameObject* buildRunSoundManager();
// Points the sound manager's mute at the camera's listener and drops its own.
void useCameraListener(rw::GameObject& soundManager, rw::GameObject& cameraRig);

} // namespace content
