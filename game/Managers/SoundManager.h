// Sound effects and music. Playing arrives with the sound work; until then every request is kept in
// a short history (so the app's flow can be checked) and nothing is heard: PlaySound answers 0,
// "nothing was started".
#pragma once
#include <string>
#include <vector>

#include "game/Managers/Interfaces/ISoundManager.h"

namespace Quillmoor::Lanefall {

class SoundManager : public ISoundManager {
public:
    struct Request {
        enum class Kind { Play, Stop } kind = Kind::Play;
        Common::SoundType type = Common::SoundType::UIClick;
        SoundParameters parameters;
    };

    void Init() override {}
    void Update() override {}
    void Dispose() override {}
    bool SoundOn() const override { return _soundVolume > 0; }
    void SetSoundOn(bool on) override { _soundVolume = on ? 1.0f : 0.0f; }
    bool MusicOn() const override { return _musicVolume > 0; }
    void SetMusicOn(bool on) override { _musicVolume = on ? 1.0f : 0.0f; }
    float MusicVolume() const override { return _musicVolume; }
    void SetMusicVolume(float volume) override { _musicVolume = volume; }
    float SoundVolume() const override { return _soundVolume; }
    void SetSoundVolume(float volume) override { _soundVolume = volume; }
    engine::AudioListener* AudioListener() const override { return nullptr; }
    std::uint64_t PlaySound(Common::SoundType soundType, float volume) override;
    std::uint64_t PlaySound(Common::SoundType soundType, bool random, const SoundParameters& parameters) override;
    void StopSound(Common::SoundType soundType) override;
    std::uint64_t PlaySound(Common::SoundType soundType, const std::string& subPath, float volume, engine::Transform* parent) override;
    void SetPauseSound(std::uint64_t, bool) override {}

    const std::vector<Request>& History() const { return _history; }

private:
    void Remember(Request request);
    std::vector<Request> _history;
    float _soundVolume = 1.0f;
    float _musicVolume = 1.0f;
};

}  // namespace Quillmoor::Lanefall
