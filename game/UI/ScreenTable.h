// Every page and popup of the game, in creation order (the popups' order is their initial draw
// order on the canvas).
#pragma once
#include <memory>
#include <vector>

#include "game/UI/IUIElement.h"
#include "game/UI/IUIPopup.h"

namespace Quillmoor::Lanefall {

std::vector<std::unique_ptr<IUIElement>> CreatePages();
std::vector<std::unique_ptr<IUIPopup>> CreatePopups();

}  // namespace Quillmoor::Lanefall
