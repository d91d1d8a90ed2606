/*
 * Holds the settings of a sound emitter and turns its play, pause and stop calls into requests to
 * the current world's AudioSystem, which owns the voices. The source keeps no voice handle: the
 * system finds its voices by comparing source addresses, so isPlaying and time are queries.
 * paused_ is the shared state: it is written here and read by the system when it starts, mixes or
 * ages a voice.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// The clip is shared with the original, while paused_ keeps its default, so a copy of a paused
// source begins unpaused.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other), clip_(other.clip_), volume_(other.volume_), loop_(other.loop_), mute_(other.mute_),
      playOnAwake_(other.playOnAwake_), spatialBlend_(other.spatialBlend_), minDistance_(other.minDistance_),
      maxDistance_(other.maxDistance_) {}

void AudioSource::SetVolume(float volume) { volume_ = Mathf::Clamp01(volume); }
void AudioSource::SetSpatialBlend(float blend) { spatialBlend_ = Mathf::Clamp01(blend); }
void AudioSource::SetMinDistance(float distance) { minDistance_ = std::max(0.0f, distance); }
void AudioSource::SetMaxDistance(float distance) { maxDistance_ = std::max(0.0f, distance); }

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource.Play: the source on '" + (gameObject() ? gameObject()->name() : std::string("?")) +
                     "' is disabled");
        return;
    }
    // Cleared before Start, which copies paused_ into the new voice; a leftover pause would hold
    // it silent from the beginning.
    paused_ = false;
    if (!clip_) return;
    AudioSystem::Current().Start(*this, clip_, 1.0f, false);
}

void AudioSource::Stop() {
    paused_ = false;
    AudioSystem::Current().StopVoices(*this);
}

void AudioSource::Pause() {
    paused_ = true;
    AudioSystem::Current().Refresh(*this);
}

void AudioSource::UnPause() {
    paused_ = false;
    AudioSystem::Current().Refresh(*this);
}

// One-shots count too. The HasCurrent test comes before Current(), which needs a current world.
bool AudioSource::isPlaying() const { return !paused_ && World::HasCurrent() && AudioSystem::Current().HasVoices(*this); }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip || !isActiveAndEnabled()) return;
    AudioSystem::Current().Start(*this, std::move(clip), std::max(0.0f, volumeScale), true);
}

float AudioSource::time() const { return World::HasCurrent() ? AudioSystem::Current().MainVoiceTime(*this) : 0.0f; }

void AudioSource::Load(const JsonReader& r) {
    std::string clipPath;
    r.Read("clip", clipPath);
    if (!clipPath.empty()) {
        clip_ = World::Current().resources().Load<AudioClip>(clipPath);
        if (!clip_) r.Fail("clip", "no audio clip '" + clipPath + "'");
    }
    // Template values outside 0..1 are reported as errors, where the setters clamp them.
    auto unit = [&](const char* key, float& out) {
        r.Read(key, out);
        if (out < 0 || out > 1) r.Fail(key, "expected a number from 0 to 1");
    };
    unit("volume", volume_);
    unit("spatialBlend", spatialBlend_);
    r.Read("loop", loop_);
    r.Read("mute", mute_);
    r.Read("playOnAwake", playOnAwake_);
    r.Read("minDistance", minDistance_);
    r.Read("maxDistance", maxDistance_);
    if (minDistance_ < 0) r.Fail("minDistance", "expected a distance of 0 or more");
    // Tested after both reads, so the order of the keys in the template does not matter.
    if (maxDistance_ < minDistance_) r.Fail("maxDistance", "expected a distance of at least minDistance");
}

// Like a player's audio source, "play on awake" fires each time the source becomes enabled.
void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

// A pause does not outlast disabling: a source enabled again starts unheld.
void AudioSource::OnDisable() {
    paused_ = false;
    AudioSystem::Current().StopVoices(*this);
}

}  // namespace engine
