/*
 * Records voices instead of playing them. Play appends a record under a rising id, and the other
 * calls look the id up to change or read that record. A stopped record stays readable until a
 * later Play trims the list. Find returns a pointer into the vector, so a later Play may
 * invalidate it.
 */
#include "engine/backends/headless/NullAudioDevice.h"

#include <algorithm>

#include "engine/audio/AudioClipData.h"

namespace engine {

IAudioDevice::Voice NullAudioDevice::Play(const std::shared_ptr<AudioClipData>& clip, float volume, float pan, bool loop) {
    // Simulations run for hours: forget the oldest finished voices instead of growing forever.
    if (voices_.size() >= kKeptRecords) {
        // At 4096 records up to 2048 stopped ones are dropped, counted from the front. Running
        // voices are kept whatever their age, so the list can still grow past 4096. The counter is
        // captured by reference so that copies of the predicate share it.
        std::size_t drop = kKeptRecords / 2;
        std::erase_if(voices_, [&drop](const VoiceRecord& v) {
            if (!drop || !v.stopped) return false;
            --drop;
            return true;
        });
    }
    VoiceRecord record;
    record.id = next_++;
    record.clip = clip ? clip->name : std::string();
    record.volume = volume;
    record.pan = pan;
    record.loop = loop;
    voices_.push_back(record);
    return record.id;
}

namespace {
// Ids grow with each Play and records stay in that order.
template <class Records>
auto Lookup(Records& records, IAudioDevice::Voice voice) -> decltype(&records.front()) {
    // lower_bound finds the first id not below the wanted one, hence the second comparison: with
    // only ids 3 and 7 kept, a search for 5 lands on 7 and yields nullptr.
    auto it = std::lower_bound(records.begin(), records.end(), voice, [](const auto& v, IAudioDevice::Voice id) { return v.id < id; });
    return it != records.end() && it->id == voice ? &*it : nullptr;
}
}  // namespace

const NullAudioDevice::VoiceRecord* NullAudioDevice::Find(Voice voice) const { return Lookup(voices_, voice); }

void NullAudioDevice::SetVolume(Voice voice, float volume, float pan) {
    if (auto* v = Lookup(voices_, voice); v && !v->stopped) {
        v->volume = volume;
        v->pan = pan;
    }
}

void NullAudioDevice::Pause(Voice voice, bool paused) {
    if (auto* v = Lookup(voices_, voice); v && !v->stopped) v->paused = paused;
}

void NullAudioDevice::Stop(Voice voice) {
    if (auto* v = Lookup(voices_, voice)) v->stopped = true;
}

bool NullAudioDevice::IsPlaying(Voice voice) const {
    const VoiceRecord* v = Find(voice);
    return v && !v->stopped;
}

std::vector<NullAudioDevice::VoiceRecord> NullAudioDevice::Playing() const {
    std::vector<VoiceRecord> out;
    for (auto& v : voices_)
        if (!v.stopped) out.push_back(v);
    return out;
}

}  // namespace engine
