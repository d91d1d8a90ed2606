#include "Managers/DataManager.h"

#include "App.h"
#include "Managers/Interfaces/ILoadObjectsManager.h"
#include "engine/core/Log.h"

namespace Quillmoor::Lanefall {

void DataManager::Init() {
    auto text = App::Get<ILoadObjectsManager>().GetObjectByPath<engine::TextAsset>("appInfo");
    if (!text) {
        engine::Log::Warning("no appInfo resource; using the built-in build information");
        return;
    }
    auto parsed = AppInfo::FromJson(text->text);
    if (parsed) _appInfo = *parsed;
    else engine::Log::Error("appInfo resource is not a valid build information record");
}

}  // namespace Quillmoor::Lanefall
