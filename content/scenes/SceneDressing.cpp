// The gameplay scene's dressing: the ten scenery roots, their skies and music, and the SceneHandler
// that shows the stored location's.
#include "content/locations/Locations.h"
#include "content/scenes/Scenes.h"
#include "content/sound/Synth.h"
#include "frontend/SceneHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace content {

namespace {
// Under the engine and the guns; "bg2" is turned down further by the handler itself.
constexpr float kMusicVolume = 0.45f;
} // namespace

rw::GameObject* buildSceneDressing() {
    std::vector<rw::Ref<rw::GameObject>> roots = locations::buildLocations(false);
    rw::GameObject* g = rw::GameObject::create("SceneHandler");
    // The music source comes first, so it is awake when the handler starts it.
    auto* music = g->addComponent<rw::AudioSource>();
    music->setLoop(true);
    music->setVolume(kMusicVolume);
    auto* handler = g->addComponent<SceneHandler>();
    handler->AllScens = std::move(roots);
    handler->skys = locations::locationSkies();
    handler->audiomy = music;
    handler->clipsmy = synth::musicLoops();
    return g;
}

} // namespace content
