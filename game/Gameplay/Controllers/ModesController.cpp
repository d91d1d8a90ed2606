#include "Gameplay/Controllers/ModesController.h"

#include "engine/core/Log.h"

namespace Quillmoor::Lanefall {

void ModesController::Update() {
    if (_currentMode) _currentMode->Update();
}

void ModesController::ResetAll() {
    if (_currentMode) _currentMode->Dispose();
    _currentMode.reset();
}

std::shared_ptr<ModeBase> ModesController::CreateMode(Common::MatchType type) {
    engine::Log::Warning(std::string("the ") + Common::EnumName(type) + " mode is not available in this build");
    return nullptr;
}

void ModesController::EndGame(bool force) {
    if (_currentMode) _currentMode->EndMode(force);
}

}  // namespace Quillmoor::Lanefall
