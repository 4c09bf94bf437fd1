/*
 * Enabling schedules LoadScene by name and disabling cancels that name, so the strings in both
 * calls and the table have to agree.
 */
#include "frontend/DelayedSceneLoad.h"

#include "platform/scenes/SceneManager.h"

void DelayedSceneLoad::onEnable() { invoke("LoadScene", delay); }

void DelayedSceneLoad::onDisable() { cancelInvoke("LoadScene"); }

const rw::CallTable& DelayedSceneLoad::calls() const {
    static const rw::CallTable table = rw::CallTable().on("LoadScene", &DelayedSceneLoad::LoadScene);
    return table;
}

void DelayedSceneLoad::LoadScene() { rw::SceneManager::loadScene(sceneName); }
