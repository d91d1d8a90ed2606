#include "game/Gameplay/Objects/Skills/CastSpellSkill.h"

#include <string>

#include "engine/core/Log.h"

namespace Quillmoor::Lanefall {

void CastSpellSkill::DoSkill(const std::shared_ptr<Player>&, const SkillParameters&, std::function<void(bool)> callback) {
    // A reported failure rather than silence: callers wait for the callback before they go on. The
    // computer opponent may try again and again, so the log hears it once per copy.
    if (!_reported)
        engine::Log::Info("casting a spell as a game action is not available in this build (action " + std::to_string(_id) + ")");
    _reported = true;
    if (callback) callback(false);
}

}  // namespace Quillmoor::Lanefall
