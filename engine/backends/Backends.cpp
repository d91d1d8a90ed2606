/*
 * Fits an Engine with a renderer, an audio device and an input source, chosen by its headless
 * option. The two install functions fill the same three slots, so the rest of the engine need not
 * know which one ran. With headless off the window path is tried first, and a std::exception from
 * it leads to the headless path.
 */
#include "engine/backends/Backends.h"

#include <memory>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/backends/headless/HeadlessRenderer.h"
#include "engine/backends/headless/NullAudioDevice.h"
#include "engine/backends/headless/ScriptedInput.h"
#include "engine/backends/sdl/SdlAudioDevice.h"
#include "engine/backends/sdl/SdlInput.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"

namespace engine {

namespace {
void InstallHeadless(Engine& engine) {
    const EngineOptions& o = engine.options();
    engine.SetRenderer(std::make_unique<HeadlessRenderer>(o.width, o.height));
    // HeadlessRenderer passes on a size only after a Resize call, so the starting size has to be
    // written to the Screen here.
    Screen& screen = engine.world().Subsystem<Screen>();
    screen.width = o.width;
    screen.height = o.height;
    // audio device
    engine.SetAudioDevice(std::make_unique<NullAudioDevice>());
    // input source
    engine.SetInputSource(std::make_unique<ScriptedInput>());
}

void InstallSdl(Engine& engine) {
    const EngineOptions& o = engine.options();
    engine.SetRenderer(std::make_unique<SdlRenderer>(o.width, o.height, o.title, &engine.world().Subsystem<Screen>()));
    // audio device
    engine.SetAudioDevice(std::make_unique<SdlAudioDevice>());
    // input source
    engine.SetInputSource(std::make_unique<SdlInput>());
}
}  // namespace

void InstallBackends(Engine& engine) {
    if (engine.options().headless) {
        InstallHeadless(engine);
        return;
    }
    // The SdlRenderer is built before SetRenderer is entered, so a throwing constructor installs
    // nothing, and InstallHeadless then fills all three slots.
    try {
        InstallSdl(engine);
    } catch (const std::exception& e) {
        // Without a display the game still runs, as it would headless.
        Log::Error(std::string("cannot open a window (") + e.what() + "); running headless");
        InstallHeadless(engine);
    }
}

}  // namespace engine
