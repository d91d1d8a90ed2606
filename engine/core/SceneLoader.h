// Scene loading for a World: the scene names in build order, and "Scenes/<name>" read and copied at
// once or over the next frames. It only reads the scene file and copies its objects; the World puts
// them in place (the old scene destroyed, the new roots awake, sceneLoaded raised).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Resources;

// Progress of an asynchronous scene load: `progress` climbs to 1 and `isDone` turns true in the
// frame the new scene becomes active.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    std::string error;  // set when the scene could not be loaded (isDone is then true)
};

class SceneLoader {
public:
    // A scene whose objects are ready to become the active scene.
    struct Loaded {
        std::string name;
        std::vector<std::shared_ptr<GameObject>> roots;
        std::shared_ptr<AsyncOperation> op;  // null for a load made at once
    };

    explicit SceneLoader(Resources& resources);
    ~SceneLoader();
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    // Scene names in build order; a scene's build index is its position here (-1: not listed).
    void SetBuildScenes(std::vector<std::string> names) { buildScenes_ = std::move(names); }
    const std::vector<std::string>& BuildScenes() const { return buildScenes_; }
    int BuildIndexOf(const std::string& name) const;

    // Reads "Scenes/<name>" and copies its objects now, dropping a pending load. Throws DataError
    // when the file is missing, invalid, or a template (the pending load is then kept).
    Loaded LoadNow(const std::string& name);
    // Starts loading "Scenes/<name>"; a second request replaces a pending one (its operation gets
    // an error).
    std::shared_ptr<AsyncOperation> LoadAsync(const std::string& name);
    // Advances a pending load by one stage, one stage a frame: read and check the file (progress
    // 0.5), copy the objects (0.9), hand them over (1, done). True, with `out` filled, when the
    // scene is to become active now. A failure logs, ends the load with the error, and answers false.
    bool Step(Loaded& out);

private:
    struct Pending;
    Resources& resources_;
    std::vector<std::string> buildScenes_;
    std::unique_ptr<Pending> pending_;
};

}  // namespace engine
