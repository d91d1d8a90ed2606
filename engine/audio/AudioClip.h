// A sound resource ("Sounds/Click" resolves to Sounds/Click.wav or .ogg). Sources play it; the
// device decodes it on first play.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioClipData.h"
#include "engine/core/Resources.h"

namespace engine {

struct AudioClip : Resource {
    std::shared_ptr<AudioClipData> data;
    float length = 0;  // seconds; 0 when unknown

    // A clip straight from a file (the resource loader and tests use it); throws when unreadable.
    static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file, const std::string& path);
    // Registers the loader for ".wav" and ".ogg" files.
    static void RegisterLoader(Resources& resources);
};

}  // namespace engine
