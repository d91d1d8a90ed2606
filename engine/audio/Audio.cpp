/*
 * Hooks the audio components and clip loading into a world, before its Engine installs the
 * backends.
 */
#include "engine/audio/Audio.h"

#include "engine/core/World.h"

namespace engine {

void RegisterAudioTypes(World& world) {
    world.components().Register<AudioSource>();
    world.components().Register<AudioListener>();
    AudioClip::RegisterLoader(world.resources());
}

}  // namespace engine
