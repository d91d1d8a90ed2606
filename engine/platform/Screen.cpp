#include "engine/platform/Screen.h"

#include "engine/core/World.h"

namespace engine {

Screen& Screen::Current() { return World::Current().Subsystem<Screen>(); }

}  // namespace engine
