/*
 * Turns a sound file into a clip resource, for direct callers and the resource loader alike.
 */
#include "engine/audio/AudioClip.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file, const std::string& path) {
    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    // Keeps only the last path component: "Sounds/Click" gives "Click", and an extension in the
    // path would stay.
    clip->name = std::filesystem::path(path).filename().string();
    clip->data = AudioClipData::FromFile(file, clip->name);
    clip->length = clip->data->length;
    return clip;
}

void AudioClip::RegisterLoader(Resources& resources) {
    resources.RegisterLoader<AudioClip>({".wav", ".ogg"}, [](const std::filesystem::path& file, const std::string& path) {
        return std::static_pointer_cast<Resource>(FromFile(file, path));
    });
}

}  // namespace engine
