// Sound effects and music. Each playing sound is a SoundSource with its own object under the
// "[Sound Container]", which carries the game's audio listener and lives across scenes. The user's
// sound and music settings live in the local data and reach every source when they change and
// again each frame. Every request is also kept in a short history, so the app's flow can be checked
// without listening.
#pragma once
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/Managers/Interfaces/ISoundManager.h"
#include "game/Managers/SoundSource.h"

namespace Quillmoor::Lanefall {

class IDataManager;
class IGameplayManager;
class ILoadObjectsManager;
class PlayerController;
struct LocalData;

class SoundManager : public ISoundManager {
public:
    struct Request {
        enum class Kind { Play, Stop } kind = Kind::Play;
        Common::SoundType type = Common::SoundType::UIClick;
        SoundParameters parameters;
    };

    void Init() override;
    void Update() override;
    void Dispose() override;
    bool SoundOn() const override { return SoundVolume() > 0; }
    void SetSoundOn(bool on) override { SetSoundVolume(on ? 1.0f : 0.0f); }
    bool MusicOn() const override { return MusicVolume() > 0; }
    void SetMusicOn(bool on) override { SetMusicVolume(on ? 1.0f : 0.0f); }
    float MusicVolume() const override;
    void SetMusicVolume(float volume) override;
    float SoundVolume() const override;
    void SetSoundVolume(float volume) override;
    engine::AudioListener* AudioListener() const override { return _audioListener.Get(); }
    std::uint64_t PlaySound(Common::SoundType soundType, float volume) override;
    std::uint64_t PlaySound(Common::SoundType soundType, bool random, const SoundParameters& parameters) override;
    void StopSound(Common::SoundType soundType) override;
    std::uint64_t PlaySound(Common::SoundType soundType, const std::string& subPath, float volume, engine::Transform* parent) override;
    void SetPauseSound(std::uint64_t sourceId, bool pauseStatus) override;
    void SetMusicHeld(bool held) override;
    bool MusicHeld() const { return _musicHeld; }
    // Plays the clip at the resource `path` (for a playlist, every clip of that folder).
    std::uint64_t PlaySound(Common::SoundType soundType, const std::string& path, const SoundParameters& parameters);
    // A text literal would convert to the `random` flag rather than to a path.
    std::uint64_t PlaySound(Common::SoundType, const char*, const SoundParameters&) = delete;

    const std::vector<Request>& History() const { return _history; }
    const std::vector<SoundSource>& Sources() const { return _soundSources; }

private:
    void Remember(Request request);
    // The local data that holds the settings; none before the player controller exists.
    LocalData* Settings() const;
    void ApplySettings(SoundSource& source) const;
    void ApplySettingsToAll();
    bool IsMuted(const SoundSource& source) const;
    void RemoveSource(std::size_t index);
    void WarnMissing(const std::string& path);
    // Pauses a background source for the hold, unless something else paused it already.
    void HoldMusic(SoundSource& source);

    ILoadObjectsManager* _loadObjectsManager = nullptr;
    IDataManager* _dataManager = nullptr;
    IGameplayManager* _gameplayManager = nullptr;
    // Found on first use: a lookup cache, not state, so a const reader may fill it.
    mutable PlayerController* _playerController = nullptr;
    std::vector<SoundSource> _soundSources;
    engine::Ref<engine::Transform> _soundContainer;
    engine::Ref<engine::AudioListener> _audioListener;
    std::uint64_t _sourceId = 0;
    // Settings used until the local data can be reached.
    float _soundVolume = 1.0f;
    float _musicVolume = 1.0f;
    std::vector<Request> _history;
    std::set<std::string> _missingClips;
    bool _musicHeld = false;
    // The sources the hold paused: only these go on when it is let go.
    std::vector<std::uint64_t> _heldMusic;
    // Its own generator: picking a clip must not move the battle's random sequence.
    std::mt19937 _random{0x50D5u};
};

}  // namespace Quillmoor::Lanefall
