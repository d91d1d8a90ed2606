/*
 * Lays a tune out as a flat list of timed voices. The tempo gives the lengths of a beat, a bar and
 * an arpeggio step; the arranger then walks the chords, and each one fills a bar with pad, bass,
 * arpeggio and, if wanted, drums. Start times come from the chord, beat and step indices instead
 * of a running sum, so rounding does not build up along the tune.
 */
#include "tools/generate/Music.h"

#include <cstddef>

namespace generate {
namespace {

// Even beats get a low sine, odd beats a noise burst, and each beat is followed half a beat later
// by a short, quieter noise tick. With 0.6 s beats, beat 1 sounds at 0.6 s into the bar and its
// tick at 0.9 s.
void AddDrums(Sound& sound, float barStart, float beat, int beats, float volume) {
    for (int b = 0; b < beats; ++b) {
        float at = barStart + b * beat;
        if (b % 2 == 0) {
            sound.voices.push_back({.start = at,
                                    .length = 0.16f,
                                    .pitch = 43,
                                    .glide = -14,
                                    .wave = Waveform::Sine,
                                    .volume = volume * 1.6f,
                                    .attack = 0.001f,
                                    .release = 0.04f,
                                    .decay = 14});
        } else {
            sound.voices.push_back({.start = at,
                                    .length = 0.12f,
                                    .pitch = 96,
                                    .wave = Waveform::Noise,
                                    .volume = volume * 0.9f,
                                    .attack = 0.001f,
                                    .release = 0.04f,
                                    .decay = 22});
        }
        sound.voices.push_back({.start = at + beat / 2,
                                .length = 0.03f,
                                .pitch = 124,
                                .wave = Waveform::Noise,
                                .volume = volume * 0.5f,
                                .attack = 0.001f,
                                .release = 0.02f,
                                .decay = 60});
    }
}

}  // namespace

Sound Arrange(const Tune& tune) {
    // At 100 bpm with 4 beats a chord and 2 steps a beat, a beat is 0.6 s, a bar 2.4 s, a step 0.3
    // s, and a bar has 8 steps.
    const float beat = 60.0f / tune.bpm;
    const float bar = beat * tune.beatsPerChord;
    const float step = beat / tune.stepsPerBeat;
    const int stepsPerBar = tune.beatsPerChord * tune.stepsPerBeat;
    Sound sound{.seconds = bar * static_cast<float>(tune.chords.size())};

    for (std::size_t c = 0; c < tune.chords.size(); ++c) {
        const Chord& chord = tune.chords[c];
        const float at = bar * static_cast<float>(c);
        const int count = static_cast<int>(chord.tones.size());
        for (int tone : chord.tones) {
            sound.voices.push_back({.start = at,
                                    .length = bar - 0.1f,
                                    .pitch = chord.root + tone,
                                    .wave = Waveform::Sine,
                                    .volume = tune.padVolume,
                                    .attack = 0.25f,
                                    .release = 0.35f});
        }
        for (int b = 0; b < tune.beatsPerChord; ++b) {
            sound.voices.push_back({.start = at + b * beat,
                                    .length = beat * 0.7f,
                                    .pitch = chord.root - 12,
                                    .wave = Waveform::Triangle,
                                    .volume = tune.bassVolume,
                                    .attack = 0.005f,
                                    .release = 0.08f,
                                    .decay = 2.5f});
        }
        // The step count starts at 0 for each chord, so a short pattern repeats within the bar and
        // a long one is cut off. The empty check comes first because the pattern's size is the
        // divisor below.
        for (int s = 0; s < stepsPerBar && !tune.arpeggio.empty(); ++s) {
            int index = tune.arpeggio[s % tune.arpeggio.size()];
            if (index < 0) continue;
            // The remainder picks the chord tone and the quotient the extra octaves. With root 60
            // and tones 0, 4, 7, index 4 gives tone 4 and one octave: 60 + 12 + 4 + 12 = 88. The
            // chord needs at least one tone here, since count is the divisor.
            float pitch = chord.root + 12 + chord.tones[index % count] + 12.0f * static_cast<float>(index / count);
            sound.voices.push_back({.start = at + s * step,
                                    .length = step * 0.9f,
                                    .pitch = pitch,
                                    .wave = tune.lead,
                                    .volume = tune.leadVolume,
                                    .attack = 0.004f,
                                    .release = 0.12f,
                                    .decay = 5});
        }
        if (tune.drumVolume > 0) AddDrums(sound, at, beat, tune.beatsPerChord, tune.drumVolume);
    }
    return sound;
}

}  // namespace generate
