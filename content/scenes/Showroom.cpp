// The showroom: six cars on a turning stand under a key light and coloured point lights, five 3D
// buttons picked by rays from the camera, three 3D text lines, the wallet and a way back to the menu.
// The picker's own object holds the 3D buttons and texts, so putting it away behind a pop-up hides
// and stills them; the cars and the stage stay in view.
#include "content/scenes/Scenes.h"
#include "content/scenes/showroom/ShowroomParts.h"
#include "frontend/BackToScene.h"
#include "frontend/carSelection.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "state/TotalCoins.h"

namespace content {

void buildShowroom(rw::Scene&) {
    using namespace showroom;
    buildSoundManager();
    const Stage stage = buildStage();
    rw::Camera* camera = stage.camera;

    rw::GameObject* root = rw::GameObject::create("Showroom");
    auto* picker = root->addComponent<carSelection>();
    picker->uiCamera = camera;
    buildCars(*stage.turntable, *picker);
    build3DButtons(*root, *picker, camera->transform().position());
    build3DTexts(*root, *picker, camera->transform().position());

    rw::GameObject* wayBack = rw::GameObject::create("WayBack");
    auto* back = wayBack->addComponent<BackToScene>();
    back->sceneName = "MainMenu";
    rw::GameObject* walletObject = rw::GameObject::create("TotalCoins");
    auto* wallet = walletObject->addComponent<TotalCoins>();
    buildInterface(*picker, *wallet, *back);

    // The stand shows the car the picker last showed, with its texts and buttons, even when the
    // player comes back from a test drive.
    const int shown = carSelection::carIndex.value;
    for (std::size_t i = 0; i < picker->carMeshObjs.size(); ++i) {
        if (rw::GameObject* car = picker->carMeshObjs[i].get()) car->setActive(static_cast<int>(i) == shown);
    }
    picker->showcarINFO();
}

} // namespace content
