// The audio module: clips, sources, the listener, and the per-world system that mixes them onto a
// device. Game code plays sounds through AudioSource; backends implement IAudioDevice.
//
//   AudioClip                  a sound resource (.wav, .ogg) with its length
//     FromFile(file, path)     loads one file as a clip; throws when unreadable
//   AudioSource                a component that plays clips
//     Play / Stop              starts the clip from the beginning / stops every voice
//     Pause / UnPause          holds and resumes the voices where they are
//     PlayOneShot(clip, scale) plays a clip once over the others
//     isPlaying / time         whether a voice sounds / seconds into the main voice
//   AudioListener              the ears; the enabled one nearest the root is current
//     volume / SetVolume       master volume of the world
//     pause / SetPause         pauses every voice of the world
//   AudioSystem                per-world voices (World::Current().Subsystem<AudioSystem>())
//     SetDevice(device)        the device voices play on (set by the Engine)
//     Update(world)            applies volume, pause and the 3D mix; ends finished voices
//     currentListener          the listener voices are mixed for
//   IAudioDevice               the interface a backend implements (null, SDL_mixer)
#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipData.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

class World;

// Registers AudioSource, AudioListener and the clip loader with a world.
void RegisterAudioTypes(World& world);

}  // namespace engine
