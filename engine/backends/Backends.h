// The one place that picks the backends: headless (null renderer, null audio, scripted input) or
// SDL (window, SDL_Renderer, SDL_mixer, SDL events), from EngineOptions::headless.
#pragma once

namespace engine {

class Engine;

// Installs the renderer, audio device and input source on `engine` and sets the world's Screen
// size. An SDL renderer that cannot start is logged and replaced by the headless one.
void InstallBackends(Engine& engine);

}  // namespace engine
