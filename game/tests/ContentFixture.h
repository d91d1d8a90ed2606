// A bare engine World over the packaged and generated resources, with the game configuration the API
// server serves: enough to instantiate the battle's templates and open its scene without an App.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "game/GameTypes.h"
#include "game/Model/GameConfig.h"
#include "engine/Engine.h"
#include "engine/core/World.h"

namespace Quillmoor::Lanefall::test {

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The served configuration, parsed once with the client's reader.
inline const GameConfig& ServedGameConfig() {
    static const std::optional<GameConfig> config = [] {
        auto parsed = GameConfig::FromJson(ReadFile(std::filesystem::path(LANEFALL_API_CONFIG) / "game.json"));
        if (!parsed.ok()) ADD_FAILURE() << "server/config/game.json: " << parsed.error;
        return parsed.value;
    }();
    static const GameConfig empty;
    return config ? *config : empty;
}

class ContentFixture : public ::testing::Test {
protected:
    engine::World world;
    const GameConfig& config = ServedGameConfig();

    ContentFixture() {
        world.MakeCurrent();
        world.resources().Mount(LANEFALL_RESOURCES_DIR);
        world.resources().Mount(LANEFALL_GENERATED_DIR);
        engine::RegisterEngineTypes(world);
        RegisterGameTypes(world);
    }
    // The template's prototype at `path`; a template that does not load fails the test.
    const engine::GameObject* Prototype(const std::string& path) {
        std::shared_ptr<engine::Template> source;
        try {
            source = world.resources().LoadTemplateOrThrow(path);
        } catch (const std::exception& e) {
            ADD_FAILURE() << path << ": " << e.what();
            return nullptr;
        }
        if (!source->prototype) ADD_FAILURE() << path << " is a scene, not a template";
        return source->prototype.get();
    }
    // The template at `path`, instantiated at `position`.
    engine::GameObject* Spawn(const std::string& path, engine::Vector3 position = {}) {
        const engine::GameObject* prototype = Prototype(path);
        if (!prototype) return nullptr;
        engine::GameObject* object = world.Instantiate(*prototype);
        object->transform()->SetPosition(position);
        return object;
    }
    void Run(float seconds, float step = 1.0f / 30) {
        for (float t = 0; t < seconds; t += step) world.Tick(step);
    }
};

}  // namespace Quillmoor::Lanefall::test
