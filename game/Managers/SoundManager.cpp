/*
 * Turns sound requests into SoundSource entries in one list and looks after them until they end or
 * are stopped. The public play calls record the request, build a resource path and meet in the
 * overload that takes a path, which finds the clip, clears out sources the new one replaces, and
 * starts it. Update then refreshes volumes, moves playlists on and drops finished sources. Callers
 * hold on to a source's id rather than a pointer, since the list moves its elements as it grows
 * and shrinks. Init has to come first: without the container and the object loader nothing plays.
 */
#include "game/Managers/SoundManager.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/App.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Managers/Interfaces/IDataManager.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/ILoadObjectsManager.h"

namespace Quillmoor::Lanefall {

namespace {
constexpr std::size_t kHistoryLimit = 256;
const std::string kRoot = "Sounds/";
}  // namespace

// The container is kept across scene loads, so the listener and the sources under it outlive a
// scene change. The player controller may still be null here; Settings looks for it again.
void SoundManager::Init() {
    _loadObjectsManager = &App::Get<ILoadObjectsManager>();
    _gameplayManager = &App::Get<IGameplayManager>();
    _dataManager = &App::Get<IDataManager>();
    _playerController = _gameplayManager->GetController<PlayerController>();
    engine::World& world = engine::World::Current();
    engine::GameObject* container = world.CreateObject("[Sound Container]");
    _audioListener.Reset(container->AddComponent<engine::AudioListener>());
    world.DontDestroyOnLoad(container);
    _soundContainer.Reset(container->transform());
}

// Sources are stopped and dropped before the container they sit under is destroyed. The world may
// already be gone at shutdown, and then only the references are cleared.
void SoundManager::Dispose() {
    for (auto& source : _soundSources) source.Stop();
    _soundSources.clear();
    if (engine::Transform* container = _soundContainer.Get(); container && engine::World::HasCurrent())
        engine::World::Current().Destroy(container->gameObject());
    _soundContainer.Reset();
    _audioListener.Reset();
}

// Holds the latest 256 requests; the 257th pushes out the oldest. Requests are entered before the
// clip is looked up, so ones that end up playing nothing are listed too.
void SoundManager::Remember(Request request) {
    if (_history.size() >= kHistoryLimit) _history.erase(_history.begin());
    _history.push_back(request);
}

// Gives a pointer into the controller's own local data, so the volume setters write straight to
// the player's settings. On null the getters and setters use this manager's own volume fields
// instead.
LocalData* SoundManager::Settings() const {
    if (!_playerController && _gameplayManager) {
        // Controllers are made by the gameplay manager's Init, which runs before this one's.
        _playerController = _gameplayManager->GetController<PlayerController>();
    }
    return _playerController ? &_playerController->LocalData() : nullptr;
}

float SoundManager::MusicVolume() const {
    const LocalData* data = Settings();
    return data ? data->musicVolume : _musicVolume;
}

void SoundManager::SetMusicVolume(float volume) {
    if (LocalData* data = Settings()) data->musicVolume = volume;
    else _musicVolume = volume;
    ApplySettingsToAll();
}

float SoundManager::SoundVolume() const {
    const LocalData* data = Settings();
    return data ? data->soundVolume : _soundVolume;
}

void SoundManager::SetSoundVolume(float volume) {
    if (LocalData* data = Settings()) data->soundVolume = volume;
    else _soundVolume = volume;
    ApplySettingsToAll();
}

// There is no separate mute flag: a kind counts as off when its volume is 0. Background sources
// follow the music volume, all others the sound volume.
bool SoundManager::IsMuted(const SoundSource& source) const {
    return source.SoundParameters.IsBackground ? !MusicOn() : !SoundOn();
}

void SoundManager::ApplySettings(SoundSource& source) const {
    source.ApplySettings(IsMuted(source), source.SoundParameters.IsBackground ? MusicVolume() : SoundVolume());
}

// Ended sources are passed over; Update either moves their playlist on or removes them.
void SoundManager::ApplySettingsToAll() {
    for (auto& source : _soundSources)
        if (!source.HasEnded()) ApplySettings(source);
}

void SoundManager::WarnMissing(const std::string& path) {
    // Said once per path: a missing hit sound would otherwise fill the log during a battle.
    if (_missingClips.insert(path).second) engine::Log::Warning("sound: no clip at '" + path + "'; nothing is played");
}

std::uint64_t SoundManager::PlaySound(Common::SoundType soundType, float volume) {
    SoundParameters parameters;
    parameters.Volume = volume;
    parameters.Loop = false;
    Remember({Request::Kind::Play, soundType, parameters});
    return PlaySound(soundType, kRoot + Common::EnumName(soundType), parameters);
}

// With `random` the type's name is a folder and one of its clips is picked; otherwise it is the
// clip itself.
std::uint64_t SoundManager::PlaySound(Common::SoundType soundType, bool random, const SoundParameters& parameters) {
    Remember({Request::Kind::Play, soundType, parameters});
    std::string path = kRoot + Common::EnumName(soundType);
    if (random && _loadObjectsManager) {
        auto clips = _loadObjectsManager->GetObjectsByPath<engine::AudioClip>(path);
        // Must return before the pick: size() - 1 on an empty list would wrap to a huge upper
        // bound. With three clips the pick is 0, 1 or 2, both ends included.
        if (clips.empty()) {
            WarnMissing(path + "/");
            return 0;
        }
        std::uniform_int_distribution<std::size_t> pick(0, clips.size() - 1);
        path += "/" + clips[pick(_random)]->name;
    }
    return PlaySound(soundType, path, parameters);
}

std::uint64_t SoundManager::PlaySound(Common::SoundType soundType, const std::string& subPath, float volume, engine::Transform* parent) {
    SoundParameters parameters;
    parameters.Volume = volume;
    parameters.Loop = false;
    // Only gameplay sounds are positioned in the scene; the other types play flat.
    parameters._3D = soundType == Common::SoundType::Gameplay;
    parameters.Parent = parent;
    Remember({Request::Kind::Play, soundType, parameters});
    return PlaySound(soundType, kRoot + Common::EnumName(soundType) + "/" + subPath, parameters);
}

// Returns the new source's id, or 0 when nothing was started. It does not record the request
// itself, so the overloads above enter each one just once.
std::uint64_t SoundManager::PlaySound(Common::SoundType soundType, const std::string& path, const SoundParameters& parameters) {
    engine::Transform* container = _soundContainer.Get();
    if (!container || !_loadObjectsManager) return 0;
    std::shared_ptr<engine::AudioClip> clip;
    std::vector<std::shared_ptr<engine::AudioClip>> playlist;
    // Clips are looked up before any source is removed, so a missing file leaves what is playing
    // untouched.
    if (parameters.Playlist) {
        playlist = _loadObjectsManager->GetObjectsByPath<engine::AudioClip>(path);
        if (playlist.empty()) {
            WarnMissing(path + "/");
            return 0;
        }
    } else {
        clip = _loadObjectsManager->GetObjectByPath<engine::AudioClip>(path);
        if (!clip) {
            WarnMissing(path);
            return 0;
        }
    }
    // IfSimilarNotExists wins when both flags are set: a source of the same type stays and the new
    // request is refused. With DropSimilar alone, the first source of that type makes way.
    if (parameters.DropSimilar || parameters.IfSimilarNotExists) {
        for (std::size_t i = 0; i < _soundSources.size(); ++i) {
            if (_soundSources[i].SoundType != soundType) continue;
            if (parameters.IfSimilarNotExists) return 0;
            RemoveSource(i);
            break;
        }
    }
    // A new background track takes the place of the one already in the list, whatever its type.
    if (parameters.IsBackground) {
        for (std::size_t i = 0; i < _soundSources.size(); ++i) {
            if (!_soundSources[i].SoundParameters.IsBackground) continue;
            RemoveSource(i);
            break;
        }
    }
    // Counted up before use, so the first id is 1 and 0 stays free to mean "not played". Ids are
    // not reused.
    ++_sourceId;
    _soundSources.emplace_back(_sourceId, soundType, parameters, container, std::move(clip), std::move(playlist));
    SoundSource& source = _soundSources.back();
    // Silent from the first sample when its kind is switched off; the level follows the setting
    // at once rather than from the next frame.
    if (_dataManager && _dataManager->DataLoaded()) ApplySettings(source);
    else source.ApplySettings(IsMuted(source), 1.0f);
    source.Play();
    // Music started during a hold is paused at once and noted, so it begins to be heard when the
    // hold ends.
    if (_musicHeld && parameters.IsBackground) HoldMusic(source);
    return _sourceId;
}

// Later sources move down one place, so a loop that goes on after this call must look at the same
// index again.
void SoundManager::RemoveSource(std::size_t index) {
    _soundSources[index].Stop();
    _soundSources.erase(_soundSources.begin() + static_cast<std::ptrdiff_t>(index));
}

// The index advances only when a source stays. An ended playlist source stays if it can move to
// another clip; any other ended source is removed. Volumes are left alone until the data is
// loaded.
void SoundManager::Update() {
    bool loaded = _dataManager && _dataManager->DataLoaded();
    for (std::size_t i = 0; i < _soundSources.size();) {
        SoundSource& source = _soundSources[i];
        if (!source.HasEnded()) {
            if (loaded) ApplySettings(source);
            ++i;
        } else if (source.SoundParameters.Playlist && source.SetNextSoundPlaylist(true)) {
            ++i;
        } else {
            RemoveSource(i);
        }
    }
}

void SoundManager::StopSound(Common::SoundType soundType) {
    Remember({Request::Kind::Stop, soundType, {}});
    for (std::size_t i = 0; i < _soundSources.size();) {
        if (_soundSources[i].SoundType == soundType) RemoveSource(i);
        else ++i;
    }
}

// Repeating the current state does nothing. Letting go resumes only the sources this hold paused;
// an id whose source has been removed meanwhile matches nothing and is cleared with the rest.
void SoundManager::SetMusicHeld(bool held) {
    if (held == _musicHeld) return;
    _musicHeld = held;
    if (held) {
        for (auto& source : _soundSources)
            if (source.SoundParameters.IsBackground) HoldMusic(source);
        return;
    }
    for (auto& source : _soundSources)
        if (std::find(_heldMusic.begin(), _heldMusic.end(), source.Id) != _heldMusic.end()) source.SetPause(false);
    _heldMusic.clear();
}

void SoundManager::HoldMusic(SoundSource& source) {
    // A source that was already paused is not noted, so the end of the hold leaves it paused.
    if (source.Paused()) return;
    source.SetPause(true);
    _heldMusic.push_back(source.Id);
}

// An id that is no longer in the list, or 0 from a failed play, has no effect.
void SoundManager::SetPauseSound(std::uint64_t sourceId, bool pauseStatus) {
    for (auto& source : _soundSources)
        if (source.Id == sourceId) source.SetPause(pauseStatus);
}

}  // namespace Quillmoor::Lanefall
