// The booted App's idle frame, and Instantiate + Destroy of a 200-object template, on a headless
// engine with a fixed step.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench/BenchSetup.h"
#include "game/GameTypes.h"
#include "game/Launcher.h"
#include "engine/Engine.h"
#include "engine/core/World.h"

namespace {

namespace fs = std::filesystem;
using namespace Quillmoor::Lanefall;

using bench::HeadlessOptions;

void BM_BootedAppIdleFrame(benchmark::State& state) {
    fs::path data = fs::temp_directory_path() / "lanefall-bench-idle";
    engine::Engine engine(HeadlessOptions(data));
    RegisterGameTypes(engine.world());
    engine.world().LoadScene("Main");
    engine.Run(10);  // past start-up: the App is booted and in Main
    for (auto _ : state) engine.RunFrame();
    state.counters["us_per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BootedAppIdleFrame)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// A 200-object template: a root with 20 squads of 9 units each, every object with components.
std::string Template200() {
    std::string units;
    for (int u = 0; u < 9; ++u) {
        if (u) units += ",";
        units += R"({"name":"Unit_)" + std::to_string(u) +
                 R"(","transform":{"position":[1,0,2]},"components":[{"type":"BoxCollider","size":[1,2,1]}]})";
    }
    std::string squads;
    for (int s = 0; s < 22; ++s) {
        if (s) squads += ",";
        squads += R"({"name":"Squad_)" + std::to_string(s) + R"(","children":[)" + units + "]}";
    }
    return R"({"name":"Army","children":[)" + squads + "]}";
}

void BM_InstantiateDestroy200(benchmark::State& state) {
    fs::path root = fs::temp_directory_path() / "lanefall-bench-template";
    fs::create_directories(root / "Prefabs");
    std::ofstream(root / "Prefabs" / "Army.json") << Template200();
    engine::EngineOptions o = HeadlessOptions(root / "data");
    o.resourceRoots = {root};
    engine::Engine engine(o);
    auto army = engine.world().resources().Load<engine::Template>("Prefabs/Army");
    if (!army) {
        state.SkipWithError("template did not load");
        return;
    }
    std::size_t objects = 0;
    for (auto _ : state) {
        engine::GameObject* o2 = engine.world().Instantiate(*army);
        objects = engine.world().ObjectCount();
        engine.world().Destroy(o2);
        engine.world().Tick(1.0f / 30);  // the destroy queue runs at the end of the frame
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_InstantiateDestroy200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
