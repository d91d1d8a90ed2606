// The template and scene loader on any text, as the world's template loader runs it: parse, then a
// scene ({"objects": [...]}) or one object tree, with every engine component type registered and the
// packaged resources mounted so that nested templates resolve. A refusal is a DataError naming the
// field; nothing else may escape.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "engine/core/DataError.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TemplateLoader.h"
#include "engine/core/World.h"

namespace {

engine::World& FuzzWorld() {
    static engine::World* world = [] {
        // Refused templates are logged at the warning level; thousands a second drown the report.
        engine::Log::SetLevel(engine::LogLevel::Error);
        auto* w = new engine::World();
        w->MakeCurrent();
        w->resources().Mount(LANEFALL_RESOURCES_DIR);
        engine::RegisterEngineTypes(*w);
        return w;
    }();
    return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    engine::World& world = FuzzWorld();
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    const engine::Json json = engine::Json::parse(text, nullptr, false);
    if (json.is_discarded()) return 0;
    engine::TemplateLoader loader(world.components(), &world.resources());
    try {
        if (json.is_object() && json.contains("objects")) (void)loader.LoadScene(json, "Fuzz/Input");
        else (void)loader.LoadObject(json, "Fuzz/Input");
    } catch (const engine::DataError&) {
    }
    return 0;
}
