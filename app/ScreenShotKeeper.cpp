#include "app/ScreenShotKeeper.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/scenes/Scene.h"
#include "runui/takeScreenShot.h"

namespace app {

void keepScreenShotTool() {
    rw::World& world = rw::World::get();
    rw::Scene* kept = world.keptScene();
    for (const auto& root : kept->roots()) {
        if (root->name() == kScreenShotObject && root->getComponent<takeScreenShot>()) return;
    }
    // Built straight into the kept scene, so no scene load can take it and none makes a second.
    world.beginBuild(kept);
    rw::GameObject::create(kScreenShotObject)->addComponent<takeScreenShot>();
    world.endBuild();
}

} // namespace app
