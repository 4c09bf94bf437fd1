/*
 * Polls the back key each frame and sends it through GoBack, the handler buttons reach by name, so
 * both click and then load.
 */
#include "frontend/BackToScene.h"

#include "frontend/MenuSteps.h"
#include "platform/input/Input.h"
#include "platform/scenes/SceneManager.h"

void BackToScene::update() {
    if (rw::Input::backKeyDown()) GoBack();
}

const rw::CallTable& BackToScene::calls() const {
    static const rw::CallTable table = rw::CallTable().on("GoBack", &BackToScene::GoBack);
    return table;
}

void BackToScene::GoBack() {
    menu::click();
    rw::SceneManager::loadScene(sceneName);
}
