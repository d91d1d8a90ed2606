// One per scene: per quality level, the objects to switch on and the objects to remove when that
// level is applied (QualityManager). Paths are below the helper's own object.
// Template field: "qualityObjects": [{"qualityLevel": "Low", "activeGameObjects": ["Flowers"],
// "inactiveGameObjects": ["Rocks/Big"]}]. The scene's helper is the one that woke last.
#pragma once
#include <string>
#include <vector>

#include "game/Settings/Enumerators.h"
#include "engine/core/Object.h"

namespace Quillmoor::Lanefall {

class SceneQualityHelper : public engine::ComponentOf<SceneQualityHelper> {
public:
    static constexpr const char* kTypeName = "SceneQualityHelper";

    struct QualityObjects {
        Common::QualityLevel qualityLevel = Common::QualityLevel::Recommend;
        std::vector<std::string> activeGameObjects;
        std::vector<std::string> inactiveGameObjects;
    };

    std::vector<QualityObjects> qualityObjects;

    // The helper of the loaded scene, or null.
    static SceneQualityHelper* Instance();
    // The first entry of the level: its active objects are switched on, its inactive ones
    // destroyed (those already gone are skipped). Without an entry nothing changes.
    void SetQualityLevel(Common::QualityLevel level);

    void Load(const engine::JsonReader& reader) override;
    void Awake() override;
    void OnDestroy() override;

private:
    engine::GameObject* Part(const std::string& path) const;
};

}  // namespace Quillmoor::Lanefall
