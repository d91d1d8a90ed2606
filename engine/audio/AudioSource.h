// A sound emitter on an object. Play/Stop/Pause drive one main voice; PlayOneShot adds voices that
// overlap it. The AudioSystem applies volume, mute, pause and the 3D mix to every voice each frame,
// so settings changed between frames take effect by the next AudioSystem::Update; only `loop` is
// read once, when a voice starts.
//
// Template fields: "clip" (a resource path, loaded from the current world's resources), "volume"
// 0..1, "loop", "mute", "playOnAwake", "spatialBlend" 0 (2D) .. 1 (3D), "minDistance" and
// "maxDistance" (linear rolloff between them).
#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"

namespace engine {

class AudioSystem;

class AudioSource : public ComponentOf<AudioSource> {
public:
    static constexpr const char* kTypeName = "AudioSource";
    AudioSource() = default;
    // A copy takes the settings, never the voices of the original.
    AudioSource(const AudioSource& other);

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);  // clamped to 0..1
    float minDistance() const { return minDistance_; }
    void SetMinDistance(float distance);
    float maxDistance() const { return maxDistance_; }
    void SetMaxDistance(float distance);

    // Starts the clip from the beginning (restarting it when it plays). A disabled source, or one
    // without a clip, plays nothing (the first with a warning).
    void Play();
    // Stops the main voice and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // True while a voice of this source sounds and the source is not paused.
    bool isPlaying() const;
    // Plays `clip` once over whatever the source plays, at volume * volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    // Seconds into the main voice (within the loop for a looping clip); 0 when nothing plays.
    float time() const;

    void Load(const JsonReader& reader) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    float spatialBlend_ = 0;
    float minDistance_ = 1;
    float maxDistance_ = 500;
    bool paused_ = false;
};

}  // namespace engine
