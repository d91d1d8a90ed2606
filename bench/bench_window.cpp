// A battle drawn in a window: the frames per second of a match with about 100 live units, unpaced,
// and the draw calls of one of its frames. Under Xvfb it measures the software path a desktop
// without a GPU takes. Run it from the repository root:
//   bench_window [config.json] [--size WxH] [--quality Low|Medium|High|Ultra] [--paced]
// --quality applies that graphics level once the battle runs; --paced also measures the loop on
// the wall clock, held to the level's frame rate cap.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/BenchSetup.h"
#include "bench/BattleCrowd.h"
#include "game/App.h"
#include "game/GameTypes.h"
#include "game/Gameplay/Controllers/AIController.h"
#include "game/Gameplay/Controllers/BattleController.h"
#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Gameplay/Objects/Characters/AIGameUnits/AIUnit.h"
#include "game/Gameplay/Simulation/AutoMatchRunner.h"
#include "game/Launcher.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/IQualityManager.h"
#include "game/Model/GameConfig.h"
#include "game/Settings/Settings.h"
#include "engine/Engine.h"

namespace fs = std::filesystem;
using namespace Quillmoor::Lanefall;
using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
    std::string configArg = "server/config/game.json";
    std::optional<Common::QualityLevel> quality;
    bool paced = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--size" && i + 1 < argc) setenv("LANEFALL_WINDOW_SIZE", argv[++i], 1);
        else if (arg == "--quality" && i + 1 < argc) {
            quality = Common::EnumFromName<Common::QualityLevel>(argv[++i]);
            if (!quality) {
                std::fprintf(stderr, "bench_window: --quality wants Low, Medium, High or Ultra\n");
                return 2;
            }
        } else if (arg == "--paced") paced = true;
        else configArg = arg;
    }
    if (!fs::is_regular_file(configArg)) {
        std::fprintf(stderr, "bench_window: no configuration at %s (pass its path)\n", configArg.c_str());
        return 1;
    }
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    fs::path dir = fs::temp_directory_path() / ("lanefall-bench-window-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Settings::Set("connectivityCheckUrl", "");
    Settings::Set("apiEndpointUrl", "");
    // Temples that cannot fall: the crowd stays on the field for the whole measurement.
    const fs::path endless = bench::EndlessConfig(configArg, dir);
    engine::EngineOptions o = bench::HeadlessOptions(dir / "data", 11);
    o.headless = false;
    engine::Engine engine(o);
    RegisterGameTypes(engine.world());
    LaunchOptions options;
    options.config = endless;
    App::Create(options);
    engine.world().LoadScene("Main");
    AutoMatchRunner runner;
    for (int frames = 0; frames < 100000 && engine.RunFrame(); ++frames) {
        runner.Step();
        if (App::HasInstance() && App::Get<IGameplayManager>().GetController<BattleController>()->MatchStarted()) break;
    }
    auto& gameplay = App::Get<IGameplayManager>();
    if (quality) App::Get<IQualityManager>().SetQualityLevel(*quality);
    bench::SpawnToughCrowd(100);
    for (int i = 0; i < 150; ++i) engine.RunFrame();
    int live = 0;
    for (auto& unit : gameplay.GetController<AIController>()->AIUnitsInPlay()) live += unit->IsDead() ? 0 : 1;
    constexpr int kFrames = 150;
    auto start = Clock::now();
    for (int i = 0; i < kFrames; ++i) engine.RunFrame();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const auto size = engine.renderer().ScreenSize();
    std::printf("window %dx%d (%s)\n", static_cast<int>(size.x), static_cast<int>(size.y), std::getenv("DISPLAY") ? "display" : "dummy driver");
    std::printf("fps_%d_units %.1f\n", live, kFrames / seconds);
    std::printf("draw_calls_per_frame %d\n", engine.renderer().LastFrameDrawCalls());
    std::printf("quality %s\n", std::string(Common::EnumName(App::Get<IQualityManager>().QualityLevel())).c_str());
    if (paced) {
        // The wall clock from here: the loop waits for the level's cap.
        engine.world().time().SetFixedStep(0);
        for (int i = 0; i < 10; ++i) engine.RunFrame();
        auto pacedStart = Clock::now();
        for (int i = 0; i < 90; ++i) engine.RunFrame();
        std::printf("paced_fps %.1f (cap %.0f)\n", 90 / std::chrono::duration<double>(Clock::now() - pacedStart).count(),
                    engine::PacedFrameRate(engine.world()));
    }
    engine.world().SendApplicationQuit();
    fs::remove_all(dir);
    return 0;
}
