/*
 * Forwards the static volume and pause, and each listener's enabling and disabling, to the current
 * AudioSystem, which holds that state.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

float AudioListener::volume() { return AudioSystem::Current().listenerVolume(); }
void AudioListener::SetVolume(float volume) { AudioSystem::Current().SetListenerVolume(volume); }
bool AudioListener::pause() { return AudioSystem::Current().paused(); }
void AudioListener::SetPause(bool paused) { AudioSystem::Current().SetPaused(paused); }

void AudioListener::OnEnable() { AudioSystem::Current().AddListener(*this); }
// Undoes OnEnable's registration, which handed the system this very object.
void AudioListener::OnDisable() { AudioSystem::Current().RemoveListener(*this); }

}  // namespace engine
