// The data an Animator plays: sprite clips (one state per clip, named after it), transitions
// between them driven by bool parameters and triggers, and animation events on clip frames.
// Read from the Animator's template fields and shared, unchanged, by every copy of the template:
//
//   "clips": { "Idle":   { "frames": ["Sprites/Knight/Idle_1", ...], "fps": 8, "loop": true },
//              "Attack": { "frames": [...], "fps": 12, "loop": false, "exitTo": "Idle" } },
//   "defaultState": "Idle",            // default: "Idle" when there is one, else the first clip by name
//   "transitions": [ { "from": "Idle", "to": "Walk", "bool": "Walk", "value": true },
//                    { "from": "Any", "to": "Attack", "trigger": "Attack" } ],
//   "events": [ { "clip": "Attack", "frame": 2, "name": "Hit" } ]
//
// A transition needs a "bool" (with "value", default true), a "trigger", or both; "from" defaults
// to "Any". A non-looping clip holds its last frame when it ends, or moves to "exitTo".
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/JsonReader.h"
#include "engine/render/Sprite.h"

namespace engine {

struct AnimationClip {
    std::string name;
    std::vector<std::shared_ptr<Sprite>> frames;
    float fps = 8;
    bool loop = true;
    std::string exitTo;  // non-looping clips: the state entered when the clip ends
    float length() const { return frames.empty() ? 0 : static_cast<float>(frames.size()) / fps; }
};

struct AnimatorTransition {
    static constexpr const char* kAny = "Any";
    std::string from = kAny;
    std::string to;
    std::string boolName;  // empty: no bool condition
    bool boolValue = true;
    std::string trigger;   // empty: no trigger condition
};

struct AnimationEventInfo {
    std::string clip;
    int frame = 0;
    std::string name;
};

class AnimatorController {
public:
    // Reads the clips, states, transitions and events fields of an Animator template, loading
    // every frame's sprite; throws DataError naming the bad field.
    static std::shared_ptr<const AnimatorController> Load(const JsonReader& reader);

    const AnimationClip* Find(const std::string& state) const;
    const std::map<std::string, AnimationClip>& clips() const { return clips_; }
    const std::string& defaultState() const { return defaultState_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    const std::vector<AnimationEventInfo>& events() const { return events_; }

private:
    std::map<std::string, AnimationClip> clips_;
    std::string defaultState_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<AnimationEventInfo> events_;
};

}  // namespace engine
