// Start-up to the first frame of the Main scene, headless: wall time and the process's peak memory.
// Run it on its own (a fresh process), since peak memory counts everything the process did.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "bench/BenchSetup.h"
#include "game/GameTypes.h"
#include "game/Launcher.h"
#include "engine/Engine.h"

int main() {
    using namespace Quillmoor::Lanefall;
    auto start = std::chrono::steady_clock::now();
    {
        engine::Engine engine(bench::HeadlessOptions(std::filesystem::temp_directory_path() / "lanefall-bench-startup"));
        RegisterGameTypes(engine.world());
        engine.world().LoadScene("Main");
        engine.RunFrame();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("startup_to_first_frame_ms %.2f\n", ms);
        std::printf("peak_memory_mb %.1f\n", usage.ru_maxrss / 1024.0);
    }
    return 0;
}
