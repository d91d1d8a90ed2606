// The audio device interface a backend implements. Voices are started, changed and stopped by the
// audio module (sources and the listener); the device only mixes them. The null device accepts
// everything and plays nothing.
#pragma once
#include <cstdint>
#include <memory>

namespace engine {

struct AudioClipData;

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;
    using Voice = std::uint64_t;  // 0 is "no voice"
    virtual bool IsOpen() const = 0;
    virtual Voice Play(const std::shared_ptr<AudioClipData>& clip, float volume, float pan, bool loop) = 0;
    virtual void SetVolume(Voice voice, float volume, float pan) = 0;
    virtual void Pause(Voice voice, bool paused) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;
};

}  // namespace engine
