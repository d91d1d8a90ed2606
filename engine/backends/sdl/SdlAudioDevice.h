// The SDL_mixer audio device: each voice is a mixer channel playing a chunk decoded once per clip.
// When no audio device opens (no sound card, no driver) it logs one warning and stays silent:
// IsOpen is false and every call does nothing.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioDevice : public IAudioDevice {
public:
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool IsOpen() const override { return open_; }
    // 0 when the device is closed, the clip cannot be decoded, or every channel is taken.
    Voice Play(const std::shared_ptr<AudioClipData>& clip, float volume, float pan, bool loop) override;
    void SetVolume(Voice voice, float volume, float pan) override;
    void Pause(Voice voice, bool paused) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;

private:
    // A voice id is a serial number and a channel: once the channel plays a newer voice, the old
    // id owns nothing and every call with it does nothing.
    static constexpr int kChannelBits = 10;
    static constexpr int kMaxChannels = 1 << kChannelBits;
    struct Channel {
        Voice voice = 0;
        std::shared_ptr<AudioClipData> clip;  // keeps the chunk's clip alive while the channel uses it
    };
    struct CachedChunk {
        std::weak_ptr<AudioClipData> clip;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClipData>& clip);
    int ChannelOf(Voice voice) const;
    int FreeChannel();
    static void Mix(int channel, float volume, float pan);

    bool open_ = false;
    std::uint64_t serial_ = 0;
    std::vector<Channel> channels_;
    std::map<const AudioClipData*, CachedChunk> chunks_;
};

}  // namespace engine
