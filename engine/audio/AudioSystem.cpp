/*
 * Keeps the list of sounds in flight, ages them by the world's unscaled clock and sends their
 * volume and pan to the device. Start computes a first mix and adds a voice; Update then drops
 * finished voices and remixes the rest, while pause and master volume changes go through Apply at
 * once. Each voice records the mix last applied, which lets Apply skip needless device calls and
 * lets SetDevice restart voices unchanged. A voice without a device handle is still timed, so
 * playback state does not depend on having a device.
 */
#include "engine/audio/AudioSystem.h"

#include <cmath>
#include <limits>

#include "engine/core/World.h"

namespace engine {

namespace {
constexpr double kEndTolerance = 1e-5;  // under one sample at 44.1 kHz
}

AudioSystem& AudioSystem::Current() { return World::Current().Subsystem<AudioSystem>(); }

// Falls back to the time of the last Update when no world is current.
double AudioSystem::Now() const { return World::HasCurrent() ? World::Current().time().unscaledTime() : clock_; }

void AudioSystem::SetDevice(IAudioDevice* device) {
    if (device == device_) return;
    // Handles belong to the device that issued them, so they are stopped and zeroed before device_
    // changes.
    for (auto& v : voices_) {
        if (device_ && v.voice) device_->Stop(v.voice);
        v.voice = 0;
    }
    device_ = device;
    // Restarts with the recorded mix and pause state. With a null device the handles stay 0 and
    // the voices are only timed.
    for (auto& v : voices_) v.voice = StartOnDevice(v, {v.volume, v.pan});
}

void AudioSystem::Update(World& world) {
    clock_ = world.time().unscaledTime();
    const AudioListener* listener = currentListener();
    // Surviving voices are moved here in order; a voice that ended is left behind and goes when
    // the list is replaced.
    std::vector<VoiceState> kept;
    kept.reserve(voices_.size());
    for (auto& v : voices_) {
        AudioSource* source = v.source.Get();
        bool gone = !source || !source->isActiveAndEnabled();
        bool held = paused_ || (source && source->paused_);
        if (!gone && !held) v.elapsed += clock_ - v.lastClock;
        // Moves on even while the voice is held, so the time spent paused is not added to elapsed
        // on resuming.
        v.lastClock = clock_;
        bool ended = gone;
        if (!ended && !v.loop) {
            // Frame steps are floats: 5 x 0.02 s sums to a hair under 0.1 s, which has played.
            // A clip of unknown length lasts as long as the device plays it.
            if (v.clip->length > 0) ended = v.elapsed + kEndTolerance >= v.clip->length;
            else ended = !held && (!v.voice || !device_->IsPlaying(v.voice));
        }
        if (ended) {
            if (device_ && v.voice) device_->Stop(v.voice);
            continue;
        }
        // source cannot be null here: a missing source sets gone, and so ended, which has already
        // skipped this voice.
        Apply(v, *source, listener);
        kept.push_back(std::move(v));
    }
    voices_ = std::move(kept);
}

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume_ = Mathf::Clamp01(volume);
    ApplyAll();
}

void AudioSystem::SetPaused(bool paused) {
    paused_ = paused;
    ApplyAll();
}

AudioListener* AudioSystem::currentListener() const {
    AudioListener* best = nullptr;
    int bestDepth = std::numeric_limits<int>::max();
    for (auto& ref : listeners_) {
        AudioListener* l = ref.Get();
        if (!l || !l->isActiveAndEnabled()) continue;
        int depth = 0;
        // Counts the ancestors: an object at the root has depth 0, its child 1.
        for (GameObject* o = l->gameObject()->parentObject(); o; o = o->parentObject()) ++depth;
        // The strict comparison keeps the first registered listener among equal depths.
        if (depth < bestDepth) {
            best = l;
            bestDepth = depth;
        }
    }
    return best;
}

void AudioSystem::Start(AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale, bool oneShot) {
    // Returns before the old main voice is touched, so a clip without data does not cut off what
    // is playing.
    if (!clip || !clip->data) return;
    // A new main voice replaces the source's earlier one; its one-shots play on.
    if (!oneShot) {
        std::vector<VoiceState> kept;
        for (auto& v : voices_) {
            if (!v.oneShot && v.source.Get() == &source) {
                if (device_ && v.voice) device_->Stop(v.voice);
                continue;
            }
            kept.push_back(std::move(v));
        }
        voices_ = std::move(kept);
    }
    VoiceState v;
    v.source = Ref<AudioSource>(&source);
    v.clip = std::move(clip);
    v.volumeScale = volumeScale;
    v.loop = !oneShot && source.loop_;
    v.oneShot = oneShot;
    // Starts ageing from now, so the next Update adds only the time since this call.
    v.lastClock = Now();
    Mix mix = MixOf(source, v, currentListener());
    v.volume = mix.volume;
    v.pan = mix.pan;
    v.paused = paused_ || source.paused_;
    v.voice = StartOnDevice(v, mix);
    voices_.push_back(std::move(v));
}

IAudioDevice::Voice AudioSystem::StartOnDevice(const VoiceState& v, Mix mix) {
    if (!device_ || !v.clip) return 0;
    IAudioDevice::Voice id = device_->Play(v.clip->data, mix.volume, mix.pan, v.loop);
    // The device starts a voice sounding, so one begun during a pause is held straight away.
    if (id && v.paused) device_->Pause(id, true);
    return id;
}

void AudioSystem::StopVoices(const AudioSource& source) {
    std::vector<VoiceState> kept;
    for (auto& v : voices_) {
        if (v.source.Get() == &source) {
            if (device_ && v.voice) device_->Stop(v.voice);
            continue;
        }
        kept.push_back(std::move(v));
    }
    voices_ = std::move(kept);
}

void AudioSystem::Refresh(const AudioSource& source) {
    const AudioListener* listener = currentListener();
    for (auto& v : voices_)
        if (v.source.Get() == &source) Apply(v, source, listener);
}

void AudioSystem::ApplyAll() {
    const AudioListener* listener = currentListener();
    for (auto& v : voices_)
        if (AudioSource* source = v.source.Get()) Apply(v, *source, listener);
}

bool AudioSystem::HasVoices(const AudioSource& source) const {
    for (auto& v : voices_)
        if (v.source.Get() == &source) return true;
    return false;
}

float AudioSystem::MainVoiceTime(const AudioSource& source) const {
    for (auto& v : voices_) {
        if (v.oneShot || v.source.Get() != &source) continue;
        double length = v.clip->length;
        // A looping voice's elapsed keeps growing, so it is wrapped here: 0.34 s into a 0.1 s clip
        // reads as 0.04 s.
        return static_cast<float>(v.loop && length > 0 ? std::fmod(v.elapsed, length) : v.elapsed);
    }
    return 0;
}

// Expired references are dropped first and a listener is held once. One that left and registers
// again goes to the end, which matters when depths tie.
void AudioSystem::AddListener(AudioListener& listener) {
    std::erase_if(listeners_, [](const Ref<AudioListener>& r) { return !r; });
    for (auto& r : listeners_)
        if (r.Get() == &listener) return;
    listeners_.emplace_back(&listener);
}

void AudioSystem::RemoveListener(const AudioListener& listener) {
    std::erase_if(listeners_, [&](const Ref<AudioListener>& r) { return !r || r.Get() == &listener; });
}

AudioSystem::Mix AudioSystem::MixOf(const AudioSource& s, const VoiceState& v, const AudioListener* listener) const {
    float volume = s.mute_ ? 0.0f : s.volume_ * v.volumeScale * listenerVolume_;
    float pan = 0;
    float blend = s.spatialBlend_;
    if (listener && blend > 0) {
        Vector3 offset = s.transform()->position() - listener->transform()->position();
        float distance = offset.Magnitude();
        float rolloff = 1;
        // Testing the far limit first avoids a zero division: the next branch needs minDistance <
        // distance < maxDistance. With limits 1 and 11, a distance of 6 gives (11 - 6) / 10 = 0.5.
        if (distance >= s.maxDistance_) rolloff = 0;
        else if (distance > s.minDistance_) rolloff = (s.maxDistance_ - distance) / (s.maxDistance_ - s.minDistance_);
        // The side is measured in the listener's own frame: a source on its right pans right.
        Vector3 local = listener->transform()->rotation().Inverse() * offset;
        // An offset of (3, 0, 4) is 5 away and gives 3 / 5 = 0.6 to the right. A source
        // practically on the listener has no side, so it stays centred and nothing is divided by
        // zero.
        float side = distance > 1e-5f ? Mathf::Clamp(local.x / distance, -1.0f, 1.0f) : 0.0f;
        // With rolloff 0.5 and blend 0.5 the factor is 0.75, halfway between full volume and the
        // 3D result.
        volume *= Mathf::Lerp(1.0f, rolloff, blend);
        pan = side * blend;
    }
    // volumeScale has no upper limit, so the product can exceed 1 before this clamp.
    return {Mathf::Clamp01(volume), pan};
}

void AudioSystem::Apply(VoiceState& v, const AudioSource& source, const AudioListener* listener) {
    Mix mix = MixOf(source, v, listener);
    bool paused = paused_ || source.paused_;
    if (device_ && v.voice) {
        if (mix.volume != v.volume || mix.pan != v.pan) device_->SetVolume(v.voice, mix.volume, mix.pan);
        if (paused != v.paused) device_->Pause(v.voice, paused);
    }
    // Recorded even without a device, so that a device set later starts the voice with the current
    // mix.
    v.volume = mix.volume;
    v.pan = mix.pan;
    v.paused = paused;
}

}  // namespace engine
