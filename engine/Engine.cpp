#include "engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/backends/Backends.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"

namespace engine {

namespace {
Engine* g_engine = nullptr;
// Every constructed engine, oldest first: when the current one goes, the newest other takes over.
std::vector<Engine*> g_engines;

double NowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

double PacedFrameRate(World& world) {
    const int target = world.time().targetFrameRate();
    const int vSyncCount = world.Subsystem<QualitySettings>().vSyncCount;
    const int refresh = world.Subsystem<Screen>().refreshRate > 0 ? world.Subsystem<Screen>().refreshRate : 60;
    // Waiting for every n-th vertical blank caps the rate whatever the target says.
    const double blanks = vSyncCount > 0 ? static_cast<double>(refresh) / vSyncCount : 0;
    if (target <= 0) return blanks;
    return blanks > 0 ? std::min<double>(target, blanks) : target;
}

void RegisterEngineTypes(World& world) {
    RegisterPhysicsTypes(world);
    RegisterRenderTypes(world);
    RegisterUITypes(world);
    RegisterAudioTypes(world);
}

Engine::Engine(const EngineOptions& options) : options_(options), world_(std::make_unique<World>()) {
    if (options_.width <= 0 || options_.height <= 0) {
        WindowSize size = Application::WindowSizeFromEnvironment().value_or(WindowSize{1280, 720});
        options_.width = size.width;
        options_.height = size.height;
    }
    world_->MakeCurrent();
    for (auto& root : options_.resourceRoots) world_->resources().Mount(root);
    RegisterEngineTypes(*world_);
    world_->random().Seed(options_.seed);
    world_->time().SetFixedStep(options_.fixedStep);
    auto& app = world_->Subsystem<Application>();
    if (!options_.dataDir.empty()) app.SetPersistentDataPath(options_.dataDir);
    app.SetHeadless(options_.headless);
    Screen& screen = world_->Subsystem<Screen>();
    screen.width = options_.width;
    screen.height = options_.height;
    InstallBackends(*this);
    if (!renderer_ || !audio_ || !input_) throw std::runtime_error("the backends did not install a renderer, an audio device and an input source");
    Vector2 size = renderer_->ScreenSize();
    screen.width = static_cast<int>(size.x);
    screen.height = static_cast<int>(size.y);
    lastFrameSeconds_ = NowSeconds();
    // Only a constructed engine becomes current: a step above that throws would leave it pointing
    // at an engine that never existed.
    g_engines.push_back(this);
    g_engine = this;
}

Engine::~Engine() {
    // The world winds down first: its objects' OnDestroy may still use the audio device.
    world_->MakeCurrent();
    world_.reset();
    input_.reset();
    audio_.reset();
    renderer_.reset();
    g_engines.erase(std::remove(g_engines.begin(), g_engines.end(), this), g_engines.end());
    if (g_engine == this) g_engine = g_engines.empty() ? nullptr : g_engines.back();
}

Engine& Engine::Current() {
    if (!g_engine) throw std::logic_error("no current Engine");
    return *g_engine;
}
bool Engine::HasCurrent() { return g_engine != nullptr; }

void Engine::SetRenderer(std::unique_ptr<IRenderer> renderer) { renderer_ = std::move(renderer); }
void Engine::SetInputSource(std::unique_ptr<IInputSource> source) { input_ = std::move(source); }
void Engine::SetAudioDevice(std::unique_ptr<IAudioDevice> device) {
    // The system lets go of the old device's voices before that device is freed.
    world_->Subsystem<AudioSystem>().SetDevice(device.get());
    audio_ = std::move(device);
}

bool Engine::RunFrame() {
    world_->MakeCurrent();
    Input& input = world_->Subsystem<Input>();
    input_->Poll(input);
    if (input.quitRequested()) quit_ = true;
    // A resize seen while polling takes effect now, before anything of this frame is laid out.
    renderer_->BeginFrame(*world_);
    world_->Subsystem<Screen>().ApplyPendingResize();
    world_->Subsystem<EventSystem>().Process(*world_);

    double now = NowSeconds();
    float measured = static_cast<float>(now - lastFrameSeconds_);
    lastFrameSeconds_ = now;
    world_->Tick(measured);
    world_->Subsystem<AudioSystem>().Update(*world_);
    renderer_->Render(*world_);
    if (world_->Subsystem<Application>().quitRequested()) quit_ = true;

    // A fixed step runs as fast as it can; otherwise wait out the rest of the frame.
    const double fps = PacedFrameRate(*world_);
    if (world_->time().fixedStep() <= 0 && fps > 0) {
        double frameEnd = now + 1.0 / fps;
        double left = frameEnd - NowSeconds();
        if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
    }
    return !quit_;
}

std::int64_t Engine::Run(std::int64_t maxFrames) {
    std::int64_t frames = 0;
    while (!quit_ && (maxFrames <= 0 || frames < maxFrames)) {
        ++frames;
        if (!RunFrame()) break;
    }
    return frames;
}

}  // namespace engine
