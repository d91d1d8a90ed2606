// Sound effects and music. Every PlaySound returns the new source's id, or 0 when nothing started.
#pragma once
#include <cstdint>
#include <string>

#include "game/Core/IService.h"
#include "game/Managers/SoundParameters.h"
#include "game/Settings/Enumerators.h"

namespace engine {
class AudioListener;
class Transform;
}  // namespace engine

namespace Quillmoor::Lanefall {

class ISoundManager : public IService {
public:
    virtual bool SoundOn() const = 0;
    virtual void SetSoundOn(bool on) = 0;
    virtual bool MusicOn() const = 0;
    virtual void SetMusicOn(bool on) = 0;
    virtual float MusicVolume() const = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual float SoundVolume() const = 0;
    virtual void SetSoundVolume(float volume) = 0;
    // The game's single audio listener; none until the sound manager has made it.
    virtual engine::AudioListener* AudioListener() const = 0;
    virtual std::uint64_t PlaySound(Common::SoundType soundType, float volume) = 0;
    virtual std::uint64_t PlaySound(Common::SoundType soundType, bool random, const SoundParameters& parameters) = 0;
    virtual void StopSound(Common::SoundType soundType) = 0;
    virtual std::uint64_t PlaySound(Common::SoundType soundType, const std::string& subPath, float volume, engine::Transform* parent) = 0;
    virtual void SetPauseSound(std::uint64_t sourceId, bool pauseStatus) = 0;
    // Holds the music (every background track, and any started meanwhile) paused, for something
    // that has a sound of its own to play over the game, such as an ad; let go, the music goes on
    // where it was. The player's music setting is not touched.
    virtual void SetMusicHeld(bool held) { (void)held; }
};

}  // namespace Quillmoor::Lanefall
