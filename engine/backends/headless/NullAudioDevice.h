// The headless audio device: accepts every call, plays nothing, and keeps a record of each voice
// (clip name, volume, pan, loop, paused, stopped) so tests can observe what would be heard.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice : public IAudioDevice {
public:
    struct VoiceRecord {
        Voice id = 0;
        std::string clip;
        float volume = 0, pan = 0;
        bool loop = false;
        bool paused = false;
        bool stopped = false;
    };

    bool IsOpen() const override { return true; }
    Voice Play(const std::shared_ptr<AudioClipData>& clip, float volume, float pan, bool loop) override;
    void SetVolume(Voice voice, float volume, float pan) override;
    void Pause(Voice voice, bool paused) override;
    void Stop(Voice voice) override;
    // True from Play until Stop: the null device never finishes a sound by itself.
    bool IsPlaying(Voice voice) const override;

    // Every voice started, oldest first (long runs keep only the most recent stopped ones).
    const std::vector<VoiceRecord>& voices() const { return voices_; }
    // The record of `voice`, or nullptr.
    const VoiceRecord* Find(Voice voice) const;
    // The voices not stopped yet.
    std::vector<VoiceRecord> Playing() const;

private:
    static constexpr std::size_t kKeptRecords = 4096;
    std::vector<VoiceRecord> voices_;
    Voice next_ = 1;
};

}  // namespace engine
