/*
 * Steps one ad slot from empty through loading to ready and back, driven by the caller's clock.
 */
#include "game/Managers/Ads/AdSlot.h"

#include "engine/core/Log.h"

namespace Quillmoor::Lanefall {

void AdSlot::Load() {
    if (_state != State::Empty) return;
    _state = State::Loading;
    _left = _loadSeconds;
    ++_loads;
}

void AdSlot::Advance(float seconds, bool noFill) {
    if (_state != State::Loading) return;
    // With 1.5 seconds to load and steps of 0.5, the third call ends it; only that call's noFill
    // counts.
    _left -= seconds;
    if (_left > 0) return;
    if (noFill) {
        _state = State::Empty;
        engine::Log::Info("Ads: no fill for the " + _name);
        return;
    }
    _state = State::Ready;
    engine::Log::Info("Ads: the " + _name + " is ready");
}

bool AdSlot::Take() {
    if (_state != State::Ready) return false;
    _state = State::Empty;
    return true;
}

}  // namespace Quillmoor::Lanefall
