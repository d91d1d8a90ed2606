#include "game/UI/Popup/ProcessingPopup.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Image.h"

namespace Quillmoor::Lanefall {

void ProcessingPopup::Bind() { _spinner = &Parts().Get<engine::Image>("Image_Spinner"); }

// The ring fills and empties once a second: a turning spinner without rotated drawing.
void ProcessingPopup::Update() {
    if (!IsShown()) return;
    _turn = std::fmod(_turn + engine::World::Current().time().unscaledDeltaTime(), 2.0f);
    _spinner->SetFillAmount(_turn < 1 ? _turn : 2 - _turn);
}

}  // namespace Quillmoor::Lanefall
