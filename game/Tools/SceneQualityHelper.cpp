/*
 * Reads per-level lists of object paths from a template and applies the list of one level to the
 * objects below its own transform. Load fills qualityObjects, and SetQualityLevel later resolves
 * the paths through Part at the moment of the call. Awake and OnDestroy maintain the shared
 * reference that Instance returns.
 */
#include "game/Tools/SceneQualityHelper.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Quillmoor::Lanefall {

namespace {
// A function-local static, so the reference is constructed on first use.
engine::Ref<SceneQualityHelper>& Current() {
    static engine::Ref<SceneQualityHelper> current;
    return current;
}

std::vector<std::string> Paths(const engine::JsonReader& entry, const char* key) {
    std::vector<std::string> paths;
    entry.Read(key, paths);
    return paths;
}
}  // namespace

SceneQualityHelper* SceneQualityHelper::Instance() { return Current().Get(); }

void SceneQualityHelper::Awake() { Current().Reset(this); }

void SceneQualityHelper::OnDestroy() {
    // A newer helper may have woken before this one is destroyed; clearing without the check would
    // drop the newer one.
    if (Current().Get() == this) Current().Reset(nullptr);
}

void SceneQualityHelper::Load(const engine::JsonReader& reader) {
    reader.MarkUsed("qualityObjects");
    const auto& raw = reader.Raw();
    auto list = raw.find("qualityObjects");
    if (list == raw.end()) return;
    // The code after each Fail here relies on it not returning: the loop expects an array, and
    // `*parsed` below needs a value.
    if (!list->is_array()) reader.Fail("qualityObjects", "must be a list");
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& item = (*list)[i];
        if (!item.is_object()) reader.Fail("qualityObjects", "entry " + std::to_string(i) + " must be an object");
        // The entry gets its own path, such as "qualityObjects[2]" after the parent's prefix, so
        // errors point to the exact element.
        engine::JsonReader entry(item, "", reader.FieldPath("qualityObjects") + "[" + std::to_string(i) + "]");
        QualityObjects objects;
        std::string level;
        entry.Read("qualityLevel", level);
        auto parsed = Common::EnumFromName<Common::QualityLevel>(level);
        if (!parsed) entry.Fail("qualityLevel", "'" + level + "' is not a quality level");
        objects.qualityLevel = *parsed;
        objects.activeGameObjects = Paths(entry, "activeGameObjects");
        objects.inactiveGameObjects = Paths(entry, "inactiveGameObjects");
        entry.CheckAllUsed();
        qualityObjects.push_back(std::move(objects));
    }
}

engine::GameObject* SceneQualityHelper::Part(const std::string& path) const {
    // An object already marked for destruction can still be found, so it is treated as gone.
    engine::Transform* found = transform()->Find(path);
    return found && !found->gameObject()->IsDestroying() ? found->gameObject() : nullptr;
}

// Activation runs before destruction, so a path in both lists ends up destroyed. Applying another
// level later does not bring destroyed objects back, nor does it switch off what an earlier level
// switched on.
void SceneQualityHelper::SetQualityLevel(Common::QualityLevel level) {
    for (const QualityObjects& objects : qualityObjects) {
        if (objects.qualityLevel != level) continue;
        for (const std::string& path : objects.activeGameObjects)
            if (engine::GameObject* object = Part(path)) object->SetActive(true);
        for (const std::string& path : objects.inactiveGameObjects)
            if (engine::GameObject* object = Part(path)) engine::World::Current().Destroy(object);
        return;
    }
}

}  // namespace Quillmoor::Lanefall
