/*
 * Wraps one engine audio source on its own object, from creation through playing and pausing to
 * destruction. The constructor only sets the source up; Play starts it, so the level can be
 * applied in between. A playlist moves on when SetNextSoundPlaylist is called, which suits a
 * caller that asks HasEnded first. The object and source are held by references that are checked
 * on each use, so calls made after the object has gone do nothing.
 */
#include "game/Managers/SoundSource.h"

#include <sstream>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Quillmoor::Lanefall {

namespace {
// Positional sounds are heard in full up to one unit and fade out by the far side of a lane.
constexpr float kMinDistance = 1.0f;
constexpr float kMaxDistance = 45.0f;
}  // namespace

SoundSource::SoundSource(std::uint64_t id, Common::SoundType type, const Quillmoor::Lanefall::SoundParameters& parameters,
                         engine::Transform* container, std::shared_ptr<engine::AudioClip> clip,
                         std::vector<std::shared_ptr<engine::AudioClip>> playlist)
    : Id(id), Sound(std::move(clip)), SoundType(type), SoundParameters(parameters) {
    engine::World& world = engine::World::Current();
    std::ostringstream name;
    name << "[Sound] - " << Common::EnumName(type) << " - " << world.time().time();
    engine::GameObject* object = world.CreateObject(name.str(), container);
    SoundSourceObject.Reset(object);
    auto* source = object->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    AudioSource.Reset(source);
    source->SetVolume(parameters.Volume);
    source->SetLoop(parameters.Loop);
    source->SetSpatialBlend(parameters._3D ? 1.0f : 0.0f);
    source->SetMinDistance(kMinDistance);
    source->SetMaxDistance(kMaxDistance);
    // The sound is heard where the parent was when it started; it does not follow it.
    if (parameters.Parent) object->transform()->SetPosition(parameters.Parent->position());
    if (parameters.Playlist) {
        // The source's own loop would repeat one clip forever and HasEnded would stay false.
        // SoundParameters.Loop keeps the wish to repeat the whole list.
        source->SetLoop(false);
        _playlist = std::move(playlist);
        _indexInPlaylist = -1;
        SetNextSoundPlaylist(false);
    }
    source->SetClip(Sound);
}

void SoundSource::Play() {
    if (engine::AudioSource* source = AudioSource.Get(); source && Sound) source->Play();
}

bool SoundSource::SetNextSoundPlaylist(bool play) {
    ++_indexInPlaylist;
    // With three clips, index 2 becomes 3: a looping list wraps to 0, any other returns false and
    // Sound stays the last clip.
    if (SoundParameters.Loop && _indexInPlaylist >= static_cast<int>(_playlist.size())) _indexInPlaylist = 0;
    if (_indexInPlaylist < 0 || _indexInPlaylist >= static_cast<int>(_playlist.size())) return false;
    Sound = _playlist[static_cast<std::size_t>(_indexInPlaylist)];
    if (engine::AudioSource* source = AudioSource.Get()) {
        source->SetClip(Sound);
        if (play) source->Play();
    }
    return true;
}

bool SoundSource::HasEnded() const {
    engine::AudioSource* source = AudioSource.Get();
    if (!source) return true;
    if (source->loop() || _paused) return false;
    // A length of 0 is not compared, since time 0 would already count as the end.
    return !source->isPlaying() || (Sound && Sound->length > 0 && source->time() >= Sound->length);
}

void SoundSource::ApplySettings(bool muted, float settingVolume) {
    engine::AudioSource* source = AudioSource.Get();
    if (!source) return;
    source->SetMute(muted);
    // Worked out from the stored volume, not the source's current one, so repeated calls do not
    // compound: 0.5 at a setting of 0.8 gives 0.4 each time.
    source->SetVolume(SoundParameters.Volume * settingVolume);
}

void SoundSource::SetPause(bool paused) {
    _paused = paused;
    engine::AudioSource* source = AudioSource.Get();
    if (!source) return;
    if (paused) source->Pause();
    else source->UnPause();
}

void SoundSource::Stop() {
    if (engine::AudioSource* source = AudioSource.Get()) source->Stop();
    if (engine::GameObject* object = SoundSourceObject.Get()) engine::World::Current().Destroy(object);
}

}  // namespace Quillmoor::Lanefall
