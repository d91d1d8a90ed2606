/*
 * Pulse stamps its record from the current world's clock, or leaves time and frame at 0 when no
 * world is current, then logs it.
 */
#include "engine/platform/Haptics.h"

#include "engine/core/World.h"

namespace engine {

Haptics& Haptics::Current() { return World::Current().Subsystem<Haptics>(); }

void Haptics::Pulse(HapticKind kind) {
    if (!enabled_) return;
    HapticPulse pulse;
    pulse.kind = kind;
    if (World::HasCurrent()) {
        pulse.time = World::Current().time().unscaledTime();
        pulse.frame = World::Current().time().frameCount();
    }
    log_.push_back(pulse);
}

}  // namespace engine
