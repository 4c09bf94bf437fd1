#include "frontend/SpalshScreen.h"

#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/scenes/SceneManager.h"

namespace {
constexpr const char* kMenuScene = "Mainmenu";
constexpr float kSplashSeconds = 4.f;
constexpr int kFramesBeforeMenuBuild = 2;
} // namespace

void SpalshScreen::start() {
    invoke("loadMenuLevel", kSplashSeconds);
    rw::Application::setKeepScreenAwake(true);
}

void SpalshScreen::update() {
    // The menu is built behind the splash, so a touch lets it in without a wait; it starts once the
    // splash's first frame is on screen, so the logo is not kept waiting for the menu's build.
    if (++framesShown_ == kFramesBeforeMenuBuild) beginMenuLoad();
    if (rw::Input::pointerHeld()) loadMenuLevel();
    if (rw::Input::getKey(rw::Key::Escape)) rw::Application::quit();
}

const rw::CallTable& SpalshScreen::calls() const {
    static const rw::CallTable table = rw::CallTable().on("loadMenuLevel", &SpalshScreen::loadMenuLevel);
    return table;
}

void SpalshScreen::loadMenuLevel() {
    beginMenuLoad();
    if (menuLoad_) menuLoad_->allowSceneActivation = true;
}

// A held finger asks again every frame; all those requests are the one load. A scene list without
// the menu is logged by the scene manager once, not on every frame of the touch.
void SpalshScreen::beginMenuLoad() {
    if (menuLoadAsked_) return;
    menuLoadAsked_ = true;
    menuLoad_ = rw::SceneManager::loadSceneAsync(kMenuScene);
    if (menuLoad_) menuLoad_->allowSceneActivation = false;
}
