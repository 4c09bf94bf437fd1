/*
 * Leaves the splash by a delayed call: start() schedules the method by name, and calls() lists it
 * under that same name.
 */
#include "frontend/SplashScreenScene.h"

#include "platform/scenes/SceneManager.h"

void SplashScreenScene::start() { invoke("LoadNextScene", 4.f); }

void SplashScreenScene::LoadNextScene() { rw::SceneManager::loadScene(1); }

const rw::CallTable& SplashScreenScene::calls() const {
    static const rw::CallTable table = rw::CallTable().on("LoadNextScene", &SplashScreenScene::LoadNextScene);
    return table;
}
