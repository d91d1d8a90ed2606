// How a sound is played: looping, volume, replacement rules, music or effect, playlist, positional.
#pragma once

namespace engine {
class Transform;
}

namespace Quillmoor::Lanefall {

struct SoundParameters {
    bool Loop = false;
    float Volume = 1.0f;
    bool DropSimilar = false;         // replace a playing sound of the same type
    bool IfSimilarNotExists = false;  // play only when no sound of the same type plays
    bool IsBackground = false;        // music rather than effect
    bool Playlist = false;            // every clip of the folder in turn
    bool _3D = false;                 // positional
    engine::Transform* Parent = nullptr;
};

}  // namespace Quillmoor::Lanefall
