// The boundary between the engine and the game: everything the game may ask of the engine is
// reachable from here. An Engine owns one World plus the backends (renderer, audio device, input
// source) and runs the frame loop:
//   poll input -> World::Tick (Update, tweens, routines, LateUpdate, fixed steps, destroy queue,
//   scene activation) -> render -> pace to the target frame rate (skipped with a fixed step).
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/audio/AudioDevice.h"
#include "engine/platform/InputSource.h"
#include "engine/render/Renderer.h"

namespace engine {

struct EngineOptions {
    bool headless = true;           // null renderer, null audio, scripted input
    float fixedStep = 0;            // seconds per frame; 0 measures the wall clock
    std::uint64_t seed = 0x5eed;
    std::filesystem::path dataDir;  // persistent data folder (created when missing)
    std::vector<std::filesystem::path> resourceRoots;
    // Window / screen size in pixels; 0 leaves it to LANEFALL_WINDOW_SIZE, else 1280x720.
    int width = 0, height = 0;
    std::string title = "Lanefall";
};

class Engine {
public:
    explicit Engine(const EngineOptions& options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    World& world() { return *world_; }
    const EngineOptions& options() const { return options_; }
    IRenderer& renderer() { return *renderer_; }
    IAudioDevice& audioDevice() { return *audio_; }
    IInputSource& inputSource() { return *input_; }
    void SetRenderer(std::unique_ptr<IRenderer> renderer);
    void SetAudioDevice(std::unique_ptr<IAudioDevice> device);
    void SetInputSource(std::unique_ptr<IInputSource> source);

    // Runs one frame; false once a quit was requested (by the game, the window, or the input).
    bool RunFrame();
    // Runs frames until quit, or `maxFrames` frames when > 0. Returns the frames run.
    std::int64_t Run(std::int64_t maxFrames = 0);
    void RequestQuit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }

private:
    EngineOptions options_;
    std::unique_ptr<World> world_;
    std::unique_ptr<IRenderer> renderer_;
    std::unique_ptr<IAudioDevice> audio_;
    std::unique_ptr<IInputSource> input_;
    bool quit_ = false;
    double lastFrameSeconds_ = 0;
};

// The frames per second the loop paces to: the target frame rate, capped at the display's refresh
// divided by QualitySettings::vSyncCount when that is set; 0 means unpaced.
double PacedFrameRate(World& world);

// Registers every engine component type and resource loader with a world (Engine does this itself).
void RegisterEngineTypes(World& world);

}  // namespace engine
