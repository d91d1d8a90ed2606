// The battle's cost, headless: (1) a whole 180-second automatic training match at a fixed step of
// 1/30 s (wall time, the thread's CPU time and the process's peak memory), and (2) one battle frame
// with 100, 300 and 1,000 live units (wall and CPU time). On a shared machine the CPU times are the
// figures to compare. Run it on its own, from the repository root or with LANEFALL_GAME_CONFIG
// pointing at the balance file: bench_battle [config.json] [--units N | --match]
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/BattleCrowd.h"
#include "bench/BenchSetup.h"
#include "game/App.h"
#include "game/GameTypes.h"
#include "game/Gameplay/Controllers/AIController.h"
#include "game/Gameplay/Controllers/BattleController.h"
#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Gameplay/Objects/Characters/AIGameUnits/AIUnit.h"
#include "game/Gameplay/Objects/Players/AutoPlayer.h"
#include "game/Gameplay/Simulation/AutoMatchRunner.h"
#include "game/Launcher.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Model/GameConfig.h"
#include "game/Settings/Settings.h"
#include "engine/Engine.h"

namespace fs = std::filesystem;
using namespace Quillmoor::Lanefall;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

// This thread's CPU time in milliseconds: what the run cost, whatever else the machine was doing.
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

engine::EngineOptions Options(const fs::path& dir) { return bench::HeadlessOptions(dir / "data", 11); }

// Boots, signs in offline (the runner does) and runs frames until `until` holds (or a frame limit).
template <class Until> std::int64_t RunUntil(engine::Engine& engine, AutoMatchRunner& runner, Until until, std::int64_t limit = 100000) {
    std::int64_t frames = 0;
    while (frames < limit && engine.RunFrame()) {
        ++frames;
        runner.Step();
        if (until()) break;
    }
    return frames;
}

void WholeMatch(const fs::path& config, const fs::path& dir) {
    auto start = Clock::now();
    double cpuStart = CpuMs();
    engine::Engine engine(Options(dir));
    RegisterGameTypes(engine.world());
    LaunchOptions options;
    options.config = config;
    options.autoplay = true;
    App::Create(options);
    engine.world().LoadScene("Main");
    AutoMatchRunner runner;
    std::int64_t frames = RunUntil(engine, runner, [&] { return runner.Finished(); });
    double ms = Ms(start);
    double cpu = CpuMs() - cpuStart;
    auto summary = runner.Log() ? runner.Log()->Summary() : nlohmann::ordered_json{};
    std::printf("match: %s\n", summary.dump().c_str());
    std::printf("match_frames %lld\nmatch_wall_ms %.1f\nmatch_cpu_ms %.1f\n", static_cast<long long>(frames), ms, cpu);
    engine.world().SendApplicationQuit();
}

void FrameCost(const fs::path& config, const fs::path& dir, int units) {
    engine::Engine engine(Options(dir));
    RegisterGameTypes(engine.world());
    // The crowd is the measured load: the local side does not add to it.
    LaunchOptions options;
    options.config = config;
    App::Create(options);
    engine.world().LoadScene("Main");
    AutoMatchRunner runner;
    RunUntil(engine, runner, [] { return App::HasInstance() && App::Get<IGameplayManager>().GetController<BattleController>()->MatchStarted(); });
    auto& gameplay = App::Get<IGameplayManager>();
    bench::SpawnToughCrowd(units);
    // Let the crowd walk out and meet before measuring.
    for (int i = 0; i < 300; ++i) engine.RunFrame();
    int live = 0;
    for (auto& unit : gameplay.GetController<AIController>()->AIUnitsInPlay()) live += unit->IsDead() ? 0 : 1;
    constexpr int kFrames = 200;
    auto start = Clock::now();
    double cpuStart = CpuMs();
    for (int i = 0; i < kFrames; ++i) engine.RunFrame();
    double cpu = CpuMs() - cpuStart;
    std::printf("frame_us_%d_units %.1f  cpu %.1f  (live %d)\n", units, Ms(start) * 1000.0 / kFrames, cpu * 1000.0 / kFrames, live);
    engine.world().SendApplicationQuit();
}

}  // namespace

int main(int argc, char** argv) {
    // --units N measures only the frame cost with N units (for profiling one crowd size), --match
    // only the whole match.
    int onlyUnits = 0;
    bool onlyMatch = false;
    std::string configArg;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--units" && i + 1 < argc) onlyUnits = std::atoi(argv[++i]);
        else if (arg == "--match") onlyMatch = true;
        else configArg = arg;
    }
    fs::path source = !configArg.empty() ? fs::path(configArg) : fs::path(std::getenv("LANEFALL_GAME_CONFIG") ? std::getenv("LANEFALL_GAME_CONFIG") : "server/config/game.json");
    if (!fs::is_regular_file(source)) {
        std::fprintf(stderr, "bench_battle: no configuration at %s (pass its path)\n", source.string().c_str());
        return 1;
    }
    fs::path dir = fs::temp_directory_path() / ("lanefall-bench-battle-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Settings::Set("connectivityCheckUrl", "");
    Settings::Set("apiEndpointUrl", "");
    // Temples that cannot fall and a 180-second match, which then runs its whole time.
    fs::path endless = bench::EndlessConfig(source, dir, 180);
    if (onlyUnits > 0) {
        FrameCost(endless, dir, onlyUnits);
        fs::remove_all(dir);
        return 0;
    }
    WholeMatch(endless, dir);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("match_peak_memory_mb %.1f\n", usage.ru_maxrss / 1024.0);
    if (onlyMatch) {
        fs::remove_all(dir);
        return 0;
    }
    for (int units : {100, 300, 1000}) FrameCost(endless, dir, units);
    fs::remove_all(dir);
    return 0;
}
