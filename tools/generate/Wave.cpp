/*
 * Sums voices sample by sample into a float buffer, then converts that buffer to 16-bit samples or
 * WAV bytes. For each sample, Add works out the gliding frequency, takes an oscillator or filtered
 * noise value, shapes it with the envelope and adds it to what is there. The sum is left unlimited
 * until Pcm16, which EncodeWav calls. Neither changes the buffer, so more voices can be added
 * after an export.
 */
#include "tools/generate/Wave.h"

#include <algorithm>
#include <cmath>

#include "tools/generate/Noise.h"

namespace generate {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Softens the step of a square or saw wave to keep aliasing out of the audible band (PolyBLEP).
double Blep(double t, double dt) {
    // `t` is the phase from 0 to 1 and `dt` the phase step per sample. The correction acts only
    // within one step of the wrap, rising from 0 to 1 before it and from -1 to 0 after it.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Oscillate(Waveform wave, double phase, double dt) {
    switch (wave) {
        case Waveform::Sine: return std::sin(kTwoPi * phase);
        case Waveform::Triangle: return 1.0 - 4.0 * std::abs(phase - 0.5);
        case Waveform::Saw: return 2.0 * phase - 1.0 - Blep(phase, dt);
        case Waveform::Square: {
            double v = phase < 0.5 ? 1.0 : -1.0;
            // The wave rises at phase 0 and falls at 0.5, so the second correction is shifted half
            // a cycle and subtracted. At phase 0 the result is 1 - 1 = 0, the middle of the jump.
            return v + Blep(phase, dt) - Blep(std::fmod(phase + 0.5, 1.0), dt);
        }
        case Waveform::Noise: return 0.0;
    }
    return 0.0;
}

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

Wave::Wave(float seconds, bool loop)
    : samples_(static_cast<size_t>(std::lround(seconds * kSampleRate)), 0.0f), loop_(loop) {}

float Wave::Frequency(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f); }

void Wave::Add(const Voice& v, std::uint32_t seed) {
    const double rate = kSampleRate;
    const long first = std::lround(v.start * rate);
    // At least one sample, because the glide divides by this count.
    const long held = std::max(1L, std::lround(v.length * rate));
    const long total = held + std::lround(v.release * rate);
    const long size = static_cast<long>(samples_.size());
    Noise noise(seed);
    double phase = 0, lowpass = 0;
    for (long i = 0; i < total; ++i) {
        long at = first + i;
        if (at >= size) {
            if (!loop_) break;
            at %= size;
        }
        double t = i / rate;
        double progress = std::min(1.0, static_cast<double>(i) / held);
        // The glide is linear in semitones: pitch 69 with glide 12 passes 75 halfway and stays at
        // 81 (880 Hz) through the release.
        double freq = Frequency(v.pitch + static_cast<float>(v.glide * progress));
        double dt = freq / rate;
        double sample;
        if (v.wave == Waveform::Noise) {
            // White noise through a one-pole low-pass: the pitch sets how bright it sounds.
            double k = 1.0 - std::exp(-kTwoPi * std::min(freq, rate / 2) / rate);
            lowpass += k * (noise.Range(-1.0f, 1.0f) - lowpass);
            // A low cutoff makes the noise quieter; this gain makes up for it, capped at 3 once k
            // falls below 1/9.
            sample = lowpass * std::min(3.0, 1.0 / std::sqrt(k));
        } else {
            sample = Oscillate(v.wave, phase, dt);
            // Accumulating the phase keeps the wave continuous while the frequency glides.
            phase = std::fmod(phase + dt, 1.0);
        }
        double envelope = v.attack > 0 ? std::min(1.0, t / v.attack) : 1.0;
        envelope *= std::exp(-v.decay * std::min(t, static_cast<double>(v.length)));
        // The decay stops at `length`, so the release fades linearly from the level reached there.
        if (i >= held) envelope *= 1.0 - static_cast<double>(i - held) / std::max(1L, total - held);
        samples_[at] += static_cast<float>(sample * envelope * v.volume);
    }
}

std::vector<std::int16_t> Wave::Pcm16() const {
    std::vector<std::int16_t> out(samples_.size());
    for (size_t i = 0; i < samples_.size(); ++i) {
        // A sum of 2.0 becomes about 0.964, so the scaled value always fits 16 bits.
        float limited = std::tanh(samples_[i]);
        out[i] = static_cast<std::int16_t>(std::lround(limited * 32767.0f));
    }
    return out;
}

std::vector<std::uint8_t> Wave::EncodeWav() const {
    std::vector<std::int16_t> pcm = Pcm16();
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    auto tag = [&out](const char* fourCc) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(fourCc[i]));
    };
    tag("RIFF");
    // The size leaves out the first 8 of the 44 header bytes, hence 36.
    PutLe(out, 36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    PutLe(out, 16, 4);  // size of the format chunk
    PutLe(out, 1, 2);   // PCM
    PutLe(out, 1, 2);   // mono
    PutLe(out, kSampleRate, 4);
    PutLe(out, kSampleRate * 2, 4);  // bytes per second
    PutLe(out, 2, 2);                // bytes per frame
    PutLe(out, 16, 2);               // bits per sample
    tag("data");
    PutLe(out, dataBytes, 4);
    for (std::int16_t s : pcm) PutLe(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

}  // namespace generate
