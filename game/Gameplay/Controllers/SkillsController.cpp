#include "Gameplay/Controllers/SkillsController.h"

namespace Quillmoor::Lanefall {

// PLACEHOLDER until the game actions land.
void SkillsController::Init() {}
void SkillsController::ResetAll() { _registeredUnitSkills.clear(); }
std::shared_ptr<SkillBase> SkillsController::GetCloneOfSkillById(int) const { return nullptr; }

}  // namespace Quillmoor::Lanefall
