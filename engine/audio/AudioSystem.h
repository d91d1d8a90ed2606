// The audio module's per-world state: the device, the voices in flight and the listeners.
// World::Current().Subsystem<AudioSystem>(). The Engine sets the device and calls Update once per
// frame after the world's tick; it must set the device back to nullptr before destroying it.
//
// Each Update, for every voice: a source that is destroyed or disabled stops its voices; a voice
// that is not looping ends once its clip length has played (measured in unscaled frame time, so
// headless runs are deterministic and a paused voice does not age); the rest get the volume
//   volume * volumeScale * rolloff * AudioListener volume   (0 when muted)
// and the pan of their position relative to the current listener, both blended from 2D (full
// volume, centre) to 3D by spatialBlend. Rolloff is linear: 1 up to minDistance, 0 from
// maxDistance. Without a listener every voice plays as 2D.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace engine {

class World;

class AudioSystem {
public:
    struct VoiceState {
        Ref<AudioSource> source;
        std::shared_ptr<AudioClip> clip;
        IAudioDevice::Voice voice = 0;  // 0 when there is no device (the voice is still timed)
        float volumeScale = 1;
        bool loop = false;
        bool oneShot = false;
        double elapsed = 0;    // seconds played
        double lastClock = 0;  // unscaled time of the last update
        float volume = 0, pan = 0;  // the mix last applied (sent to the device when there is one)
        bool paused = false;
    };

    static AudioSystem& Current();

    IAudioDevice* device() const { return device_; }
    // Moves the voices to `device` (stopped on the old one, restarted on the new one).
    void SetDevice(IAudioDevice* device);
    // Applies the frame to every voice (see above).
    void Update(World& world);

    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);
    bool paused() const { return paused_; }
    void SetPaused(bool paused);
    // The enabled listener nearest the root (the first enabled among equals); nullptr when none.
    AudioListener* currentListener() const;
    const std::vector<VoiceState>& voices() const { return voices_; }

    // For AudioSource: start a voice (the main one unless oneShot), stop them, query them.
    void Start(AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale, bool oneShot);
    void StopVoices(const AudioSource& source);
    void Refresh(const AudioSource& source);
    bool HasVoices(const AudioSource& source) const;
    float MainVoiceTime(const AudioSource& source) const;
    // For AudioListener: enabled listeners register, disabled ones leave.
    void AddListener(AudioListener& listener);
    void RemoveListener(const AudioListener& listener);

private:
    struct Mix {
        float volume, pan;
    };
    Mix MixOf(const AudioSource& source, const VoiceState& voice, const AudioListener* listener) const;
    void Apply(VoiceState& voice, const AudioSource& source, const AudioListener* listener);
    void ApplyAll();
    IAudioDevice::Voice StartOnDevice(const VoiceState& voice, Mix mix);
    double Now() const;

    IAudioDevice* device_ = nullptr;
    std::vector<VoiceState> voices_;
    std::vector<Ref<AudioListener>> listeners_;
    float listenerVolume_ = 1;
    bool paused_ = false;
    double clock_ = 0;
};

}  // namespace engine
