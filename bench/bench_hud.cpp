// The HUD's share of a headless battle frame: a training match in battle with 100 units on the
// field (and the two temples), all seen by the gameplay camera, so the game page floats a health
// bar over each. Measures the UI manager's update (the page's sweep, the bars and the skill
// buttons), and a whole battle frame with the page up and with it hidden. Run from the repository
// root, or pass the balance file: bench_hud [config.json]
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "bench/BenchSetup.h"
#include "bench/BattleCrowd.h"
#include "game/App.h"
#include "game/GameTypes.h"
#include "game/Gameplay/Controllers/BattleController.h"
#include "game/Gameplay/Controllers/CameraController.h"
#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Gameplay/Simulation/AutoMatchRunner.h"
#include "game/Launcher.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/Model/GameConfig.h"
#include "game/Settings/Settings.h"
#include "game/UI/GamePage/GamePage.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"

namespace fs = std::filesystem;
using namespace Quillmoor::Lanefall;

namespace {

constexpr int kUnits = 100;

fs::path Source() {
    const char* configured = std::getenv("LANEFALL_GAME_CONFIG");
    return configured ? fs::path(configured) : fs::path("server/config/game.json");
}


class HudBattle {
public:
    HudBattle() : _dir(fs::temp_directory_path() / ("lanefall-bench-hud-" + std::to_string(::getpid()))) {
        fs::create_directories(_dir);
        Settings::Set("connectivityCheckUrl", "");
        Settings::Set("apiEndpointUrl", "");
        _engine = std::make_unique<engine::Engine>(bench::HeadlessOptions(_dir / "data", 11));
        RegisterGameTypes(_engine->world());
        LaunchOptions options;
        // A long match: the battle goes on for as long as the bench runs.
        options.config = bench::EndlessConfig(Source(), _dir, 100000);
        App::Create(options);
        _engine->world().LoadScene("Main");
        for (int i = 0; i < 100000 && _engine->RunFrame(); ++i) {
            _runner.Step();
            if (App::HasInstance() && Battle().MatchStarted()) break;
        }
        auto& gameplay = App::Get<IGameplayManager>();
        bench::SpawnToughCrowd(kUnits);
        // The whole map from straight above its middle.
        auto* camera = gameplay.GetController<CameraController>();
        if (camera && camera->CameraRoot() && camera->GameplayCamera()) {
            camera->CameraRoot()->SetPosition({0, 0, 0});
            auto* lens = camera->GameplayCamera()->transform();
            lens->SetLocalPosition({0, 50, 0});
            lens->SetRotation(engine::Quaternion::Euler({90, 90, 0}));
            camera->GameplayCamera()->fieldOfView = 95;
        }
        for (int i = 0; i < 150; ++i) _engine->RunFrame();
    }
    ~HudBattle() {
        _engine->world().SendApplicationQuit();
        if (App::HasInstance()) App::Instance().Dispose();
        _engine.reset();
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }
    engine::Engine& Engine() { return *_engine; }
    static BattleController& Battle() { return *App::Get<IGameplayManager>().GetController<BattleController>(); }
    static GamePage& Page() { return *App::Get<IUIManager>().GetPage<GamePage>(); }

private:
    fs::path _dir;
    std::unique_ptr<engine::Engine> _engine;
    AutoMatchRunner _runner;
};

HudBattle& Shared() {
    static HudBattle battle;
    return battle;
}

void Report(benchmark::State& state) {
    state.counters["us_per_iteration"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["floating_bars"] = static_cast<double>(HudBattle::Page().StatBarCount());
    state.counters["skill_views"] = static_cast<double>(HudBattle::Page().SpecialSkillCount());
}

// What the HUD adds to a frame: the UI manager's update on the battle as it stands.
void BM_HudUpdate(benchmark::State& state) {
    auto& battle = Shared();
    battle.Engine().RunFrame();
    auto& ui = App::Get<IUIManager>();
    for (auto _ : state) ui.Update();
    Report(state);
}
BENCHMARK(BM_HudUpdate)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_BattleFrameWithHud(benchmark::State& state) {
    auto& battle = Shared();
    for (auto _ : state) battle.Engine().RunFrame();
    Report(state);
}
BENCHMARK(BM_BattleFrameWithHud)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_BattleFrameWithoutHud(benchmark::State& state) {
    auto& battle = Shared();
    HudBattle::Page().Hide();
    for (auto _ : state) battle.Engine().RunFrame();
    HudBattle::Page().Show();
    Report(state);
}
BENCHMARK(BM_BattleFrameWithoutHud)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
