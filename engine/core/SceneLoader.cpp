/*
 * Reads scenes through Resources and hands out copies of their objects, either at once or spread
 * over calls to Step. At most one asynchronous load is pending; its Pending record holds the
 * stage, the source and the copied roots between calls. The caller watches the shared
 * AsyncOperation, which outlives that record.
 */
#include "engine/core/SceneLoader.h"

#include <algorithm>

#include "engine/core/DataError.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {
std::shared_ptr<Template> ReadScene(Resources& resources, const std::string& name) {
    auto source = resources.LoadTemplateOrThrow("Scenes/" + name);
    // A scene with no objects at all still passes; only a source that has a prototype instead is
    // refused.
    if (source->sceneObjects.empty() && source->prototype) throw DataError("Scenes/" + name, "", "is a template, not a scene");
    return source;
}

std::vector<std::shared_ptr<GameObject>> CopyRoots(const Template& source) {
    std::vector<std::shared_ptr<GameObject>> roots;
    // The source stays in the resource cache, so handing out its own objects would let a running
    // scene change what later loads receive.
    for (auto& o : source.sceneObjects) roots.push_back(o->CloneTree());
    return roots;
}
}  // namespace

struct SceneLoader::Pending {
    std::string name;
    std::shared_ptr<AsyncOperation> op;
    int stage = 0;
    std::shared_ptr<Template> source;
    std::vector<std::shared_ptr<GameObject>> roots;
};

SceneLoader::SceneLoader(Resources& resources) : resources_(resources) {}
// Defined here because destroying the unique_ptr needs the complete Pending type.
SceneLoader::~SceneLoader() = default;

int SceneLoader::BuildIndexOf(const std::string& name) const {
    auto it = std::find(buildScenes_.begin(), buildScenes_.end(), name);
    return it == buildScenes_.end() ? -1 : static_cast<int>(it - buildScenes_.begin());
}

SceneLoader::Loaded SceneLoader::LoadNow(const std::string& name) {
    Loaded loaded{name, CopyRoots(*ReadScene(resources_, name)), nullptr};
    // Dropped only after reading and copying succeeded; a throw above leaves the pending load
    // untouched.
    pending_.reset();
    return loaded;
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadAsync(const std::string& name) {
    if (pending_) pending_->op->error = "replaced by a load of " + name;
    pending_ = std::make_unique<Pending>();
    pending_->name = name;
    pending_->op = std::make_shared<AsyncOperation>();
    return pending_->op;
}

bool SceneLoader::Step(Loaded& out) {
    if (!pending_) return false;
    Pending& load = *pending_;
    try {
        switch (load.stage) {
            case 0:
                load.source = ReadScene(resources_, load.name);
                load.op->progress = 0.5f;
                ++load.stage;
                return false;
            case 1:
                load.roots = CopyRoots(*load.source);
                load.op->progress = 0.9f;
                ++load.stage;
                return false;
            default:
                // The operation is copied into out first: the reset below destroys the record that
                // load refers to, so the last updates go through out.
                out = Loaded{load.name, std::move(load.roots), load.op};
                pending_.reset();
                out.op->progress = 1.0f;
                out.op->isDone = true;
                return true;
        }
    } catch (const DataError& e) {
        Log::Error(std::string("scene load failed: ") + e.what());
        // The operation must be filled in before the reset, after which load is dangling.
        load.op->error = e.what();
        load.op->isDone = true;
        pending_.reset();
        return false;
    }
}

}  // namespace engine
