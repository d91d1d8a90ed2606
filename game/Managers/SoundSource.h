// One playing sound: its own object under the sound container with an AudioSource, the clip it
// plays, and for a playlist the folder's clips and where it is in them.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "game/Managers/SoundParameters.h"
#include "game/Settings/Enumerators.h"

namespace Quillmoor::Lanefall {

class SoundSource {
public:
    // Places the object under `container` with `clip`, or for a playlist the first of `playlist`
    // (the clip is then ignored). It starts on Play, once its level is set.
    SoundSource(std::uint64_t id, Common::SoundType type, const Quillmoor::Lanefall::SoundParameters& parameters, engine::Transform* container,
                std::shared_ptr<engine::AudioClip> clip, std::vector<std::shared_ptr<engine::AudioClip>> playlist);

    std::uint64_t Id = 0;
    engine::Ref<engine::GameObject> SoundSourceObject;
    std::shared_ptr<engine::AudioClip> Sound;
    engine::Ref<engine::AudioSource> AudioSource;
    Common::SoundType SoundType = Common::SoundType::UIClick;
    Quillmoor::Lanefall::SoundParameters SoundParameters;

    void Play();
    // Moves to the next clip of the playlist (wrapping when it loops) and starts it when `play`;
    // false when there is none.
    bool SetNextSoundPlaylist(bool play);
    // Gone, or a clip that does not loop and has stopped or played to its length. A paused sound
    // has not ended: it waits to be resumed.
    bool HasEnded() const;
    // Mutes it or sets its level; the volume is its own, scaled by the user's setting.
    void ApplySettings(bool muted, float settingVolume);
    void SetPause(bool paused);
    bool Paused() const { return _paused; }
    // Stops the sound and destroys its object.
    void Stop();

private:
    std::vector<std::shared_ptr<engine::AudioClip>> _playlist;
    int _indexInPlaylist = -1;
    bool _paused = false;
};

}  // namespace Quillmoor::Lanefall
