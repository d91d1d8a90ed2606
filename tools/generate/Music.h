// Background tunes as data (tempo, chord progression, arpeggio pattern) and the arranger that turns
// one into voices: a pad holding each chord, a bass on the beats, a plucked arpeggio, optional drums.
#pragma once
#include <vector>

#include "tools/generate/Wave.h"

namespace generate {

struct Chord {
    float root = 60;                  // MIDI note
    std::vector<int> tones{0, 4, 7};  // semitones above the root
};

struct Tune {
    float bpm = 100;
    int beatsPerChord = 4;
    std::vector<Chord> chords;
    int stepsPerBeat = 2;
    // Chord tone per arpeggio step (an index past the chord climbs an octave), -1 for a rest;
    // the pattern restarts with every chord.
    std::vector<int> arpeggio{0, 1, 2, 1};
    Waveform lead = Waveform::Triangle;
    float leadVolume = 0.18f;
    float padVolume = 0.12f;
    float bassVolume = 0.2f;
    float drumVolume = 0;  // 0 leaves the drums out
};

// The tune as one pass of its progression; render it into a looping Wave.
Sound Arrange(const Tune& tune);

}  // namespace generate
