/*
 * Counts an enabled listener in and out with the audio system.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"

namespace rw {

void AudioListener::onEnable() { AudioSystem::get().listenerEnabled(); }
void AudioListener::onDisable() { AudioSystem::get().listenerDisabled(); }

} // namespace rw
