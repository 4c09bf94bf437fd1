// The run's sound manager: the shared one with the engine loop on its background source.
#include "content/gameplay/GamePlay.h"
#include "content/scenes/Scenes.h"
#include "frontend/SoundController.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace content {

rw::GameObject* buildRunSoundManager() { return buildSoundManager(SoundBackground::Engine); }

// The run camera carries the scene's listener; the sound manager mutes through that one, since a
// second enabled listener would keep the scene audible while paused.
void useCameraListener(rw::GameObject& soundManager, rw::GameObject& cameraRig) {
    auto* sc = soundManager.getComponent<SoundController>();
    auto* camListener = cameraRig.getComponentInChildren<rw::AudioListener>(true);
    if (!sc || !camListener) return;
    if (auto* own = soundManager.getComponent<rw::AudioListener>()) rw::World::get().destroyComponentImmediate(*own);
    sc->thisListner = camListener;
}

} // namespace content
