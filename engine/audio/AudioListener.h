// The ears of the scene, usually on the camera. The enabled listener nearest the root is the
// current one; 3D sources are mixed by their distance and side relative to it. The static volume
// and pause apply to every voice of the current world.
#pragma once
#include "engine/core/Object.h"

namespace engine {

class AudioListener : public ComponentOf<AudioListener> {
public:
    static constexpr const char* kTypeName = "AudioListener";

    // Master volume 0..1 over every source.
    static float volume();
    static void SetVolume(float volume);
    // Pauses every voice (they resume where they were); sources started while paused wait too.
    static bool pause();
    static void SetPause(bool paused);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
