// What the audio module knows about a sound file: where it is, its format and its length. Shared by
// the AudioClip resource and the device that plays it (the SDL device caches its decoded samples
// per AudioClipData).
#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

struct AudioClipData {
    enum class Format { Wav, Ogg };

    std::filesystem::path file;
    std::string name;  // the resource name ("Click"), for logs and the null device's records
    Format format = Format::Wav;
    // Seconds of sound; 0 when the file does not say (voices then end when the device finishes).
    float length = 0;
    int frequency = 0;  // samples per second per channel
    int channels = 0;

    // Reads a .wav (decoded in full) or an .ogg (its stream headers). Throws std::runtime_error
    // naming the file when it is missing, unreadable or of another format.
    static std::shared_ptr<AudioClipData> FromFile(const std::filesystem::path& file, std::string name);
};

}  // namespace engine
