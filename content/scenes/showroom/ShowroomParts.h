#pragma once
// The showroom scene, built a group at a time by buildShowroom.
#include <glm/glm.hpp>

namespace rw {
class Camera;
class GameObject;
} // namespace rw
class BackToScene;
class TotalCoins;
class carSelection;

namespace content::showroom {

struct Stage {
    rw::Camera* camera = nullptr;
    rw::GameObject* turntable = nullptr; // turns; the cars stand on it
};

// Floor, turning stand, backdrop, lights and the camera that frames the stand.
Stage buildStage();
// One look-only model per catalogue row on the stand, as the picker's carMeshObjs.
void buildCars(rw::GameObject& turntable, carSelection& picker);
// The five 3D buttons under the picker's own object, turned to face the camera, with their looks.
void build3DButtons(rw::GameObject& showroom, carSelection& picker, glm::vec3 cameraAt);
// The model, speed and price lines above the stand, under the picker's object: a pop-up hides them.
void build3DTexts(rw::GameObject& showroom, carSelection& picker, glm::vec3 cameraAt);
// Top bar (way back, balance), the purchase pop-up, the coin-pack panel and the loading panel.
void buildInterface(carSelection& picker, TotalCoins& wallet, BackToScene& back);

} // namespace content::showroom
