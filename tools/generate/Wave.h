// Synthesised sound: voices (a tone or filtered noise with an envelope) mixed into a mono buffer,
// written as a 16-bit PCM WAV file. Pitches are MIDI note numbers so tunes read as music.
#pragma once
#include <cstdint>
#include <vector>

namespace generate {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

struct Voice {
    float start = 0;      // seconds from the beginning
    float length = 0.1f;  // seconds held, before the release
    float pitch = 69;     // MIDI note (69 is A4, 440 Hz); for noise, the low-pass cutoff
    float glide = 0;      // semitones added by the end of `length` (sweeps)
    Waveform wave = Waveform::Sine;
    float volume = 0.3f;
    float attack = 0.005f;  // seconds to full volume
    float release = 0.05f;  // seconds to silence after `length`
    float decay = 0;        // exponential fade per second while held (plucks, drums)
};

// A sound as data: its length and the voices mixed into it.
struct Sound {
    float seconds = 0.2f;
    std::vector<Voice> voices{};
};

class Wave {
public:
    static constexpr int kSampleRate = 22050;

    // `seconds` of silence. A looping wave wraps voices that run past its end to its start, so the
    // seam cannot be heard.
    explicit Wave(float seconds, bool loop = false);

    // Mixes `voice` in; `seed` drives its noise.
    void Add(const Voice& voice, std::uint32_t seed = 1);
    float Seconds() const { return static_cast<float>(samples_.size()) / kSampleRate; }
    // The mix as 16-bit samples, through a soft limiter so loud chords do not clip harshly.
    std::vector<std::int16_t> Pcm16() const;
    // A complete RIFF/WAVE file: PCM, mono, 16-bit, kSampleRate.
    std::vector<std::uint8_t> EncodeWav() const;

    static float Frequency(float midiNote);

private:
    std::vector<float> samples_;
    bool loop_;
};

}  // namespace generate
