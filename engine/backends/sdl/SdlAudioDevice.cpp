/*
 * Plays clips on SDL_mixer channels and names each started sound by a voice id. Play takes a
 * decoded chunk from the cache, finds a free channel, sets its level, starts it and records voice
 * and clip in channels_, which is indexed by channel number. Later calls turn the id back into a
 * channel through ChannelOf. Nothing is recorded when a sound ends by itself, so its slot keeps
 * the id and the clip until the channel is reused or stopped.
 */
#include "engine/backends/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClipData.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kInitialChannels = 32;
}

SdlAudioDevice::SdlAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no audio driver (") + SDL_GetError() + "); the game plays silently");
        return;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("audio: no audio device (") + Mix_GetError() + "); the game plays silently");
        // The destructor returns early while open_ is false, so the subsystem started above has to
        // be released here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    channels_.resize(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)));
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!open_) return;
    // The order matters: channels stop before their chunks are freed, and the chunks are freed
    // before the mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [key, cached] : chunks_) Mix_FreeChunk(cached.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const std::shared_ptr<AudioClipData>& clip) {
    // A clip that is gone has no channel left (channels hold their clip), so its chunk can go.
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (it->second.clip.expired()) {
            Mix_FreeChunk(it->second.chunk);
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
    // The cache is keyed by address, so expired entries must be gone before this lookup: a new
    // clip may be allocated where a dead one was and would otherwise get the old sound.
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
    Mix_Chunk* chunk = Mix_LoadWAV(clip->file.string().c_str());
    if (!chunk) {
        Log::Warning("audio: cannot decode '" + clip->file.string() + "': " + Mix_GetError());
        return nullptr;
    }
    chunks_[clip.get()] = {clip, chunk};
    return chunk;
}

int SdlAudioDevice::FreeChannel() {
    int channel = Mix_GroupAvailable(-1);
    if (channel >= 0) return channel;
    int count = static_cast<int>(channels_.size());
    if (count >= kMaxChannels) return -1;
    // The count doubles from 32 to 64, 128 and so on up to 1024. It stops there because a channel
    // number has to fit in the low 10 bits of a voice id.
    count = Mix_AllocateChannels(std::min(count * 2, kMaxChannels));
    channels_.resize(static_cast<size_t>(count));
    return Mix_GroupAvailable(-1);
}

int SdlAudioDevice::ChannelOf(Voice voice) const {
    if (!open_ || voice == 0) return -1;
    // The low 10 bits give the channel. Serial 3 on channel 5 is 3 * 1024 + 5 = 3077, and 3077 &
    // 1023 is 5. Once serial 4 plays there the slot holds 4101, so 3077 no longer matches and
    // gives -1.
    auto channel = static_cast<size_t>(voice & (kMaxChannels - 1));
    return channel < channels_.size() && channels_[channel].voice == voice ? static_cast<int>(channel) : -1;
}

// Pan is a balance: the far side fades while the near side stays at full level.
void SdlAudioDevice::Mix(int channel, float volume, float pan) {
    pan = std::clamp(pan, -1.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // With pan 0.5 the left side is 255 * 0.5 = 127.5, rounded to 128, and the right side is
    // capped at 255.
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - pan)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + pan)));
    Mix_SetPanning(channel, left, right);
}

IAudioDevice::Voice SdlAudioDevice::Play(const std::shared_ptr<AudioClipData>& clip, float volume, float pan, bool loop) {
    if (!open_ || !clip) return 0;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    int channel = FreeChannel();
    if (channel < 0) {
        Log::Warning("audio: every channel is playing; '" + clip->name + "' is dropped");
        return 0;
    }
    // Level and balance are set before the channel starts, so no sample plays at the old ones.
    Mix(channel, volume, pan);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Warning("audio: cannot play '" + clip->name + "': " + Mix_GetError());
        return 0;
    }
    // The serial is raised before use, so ids start at 1024 and 0 stays free to mean no voice.
    Voice voice = (++serial_ << kChannelBits) | static_cast<Voice>(channel);
    channels_[static_cast<size_t>(channel)] = {voice, clip};
    return voice;
}

void SdlAudioDevice::SetVolume(Voice voice, float volume, float pan) {
    if (int channel = ChannelOf(voice); channel >= 0) Mix(channel, volume, pan);
}

void SdlAudioDevice::Pause(Voice voice, bool paused) {
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    if (paused) Mix_Pause(channel);
    else Mix_Resume(channel);
}

void SdlAudioDevice::Stop(Voice voice) {
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    // Clearing the slot makes the id stale at once and drops the channel's hold on the clip.
    channels_[static_cast<size_t>(channel)] = {};
}

bool SdlAudioDevice::IsPlaying(Voice voice) const {
    int channel = ChannelOf(voice);
    // Mix_Playing also counts paused channels, so a paused voice is still reported as playing.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace engine
