#include "frontend/LoadingRotation.h"

#include "platform/scenes/SceneManager.h"

namespace {
constexpr float kDegreesPerFrame = -3.f;
constexpr float kLoadDelay = 1.f;
constexpr const char* kRunScene = "GamePlay";
} // namespace

void LoadingRotation::start() { invoke("gameplay", kLoadDelay); }

// A fixed step per frame: the spinner keeps turning however the frame time jumps while the run loads.
void LoadingRotation::update() {
    if (rw::GameObject* g = LoadinBg.get()) g->transform().rotate({0.f, 0.f, kDegreesPerFrame}, rw::Space::Self);
}

const rw::CallTable& LoadingRotation::calls() const {
    static const rw::CallTable table = rw::CallTable().on("gameplay", &LoadingRotation::gameplay);
    return table;
}

void LoadingRotation::gameplay() { rw::SceneManager::loadSceneAsync(kRunScene); }
