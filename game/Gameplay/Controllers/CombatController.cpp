#include "game/Gameplay/Controllers/CombatController.h"

#include <string>

#include "game/App.h"
#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Gameplay/Objects/Characters/Base/CharacterBase.h"
#include "game/Gameplay/Objects/Stats/IntableStat.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "engine/core/Log.h"

namespace Quillmoor::Lanefall {

void CombatController::Init() {
    _gameplayManager = &App::Get<IGameplayManager>();
    _modesController = _gameplayManager->GetController<ModesController>();
}

void CombatController::DoDamage(IUnit* attacker, IObject* attacked, const IntableStat* modificator, bool networked) {
    if (!attacker || !attacked) return;
    int bonus = modificator ? modificator->Value() : 0;

    if (_modesController && _modesController->CurrentModeType() == Common::MatchType::Pvp && !networked) {
        auto* attackerId = dynamic_cast<IIdentifiableObject*>(attacker);
        auto* attackedId = dynamic_cast<IIdentifiableObject*>(attacked);
        int from = attackerId ? attackerId->Id() : -1;
        int to = attackedId ? attackedId->Id() : -1;
        // The damage record goes to the room as "DamageTarget" through the online mode's lobby;
        // the online mode is not built, so nothing is sent and the hit is not applied.
        engine::Log::Warning("the online mode is not available in this build: DamageTarget " + std::to_string(from) + " -> " +
                             std::to_string(to) + " (bonus " + std::to_string(bonus) + ") not sent");
        return;
    }

    if (!attacked->Invulnerability()) {
        long long damage = static_cast<long long>(attacker->Damage().Value()) + bonus;
        if (damage > kMaxDamage - 1) damage = kMaxDamage;
        if (damage < 0) damage = 0;
        attacked->Health().SetValue(attacked->Health().Value() - static_cast<int>(damage));
    }
    // Characters hear about the hit even when invulnerability kept it from doing damage.
    if (auto* character = dynamic_cast<CharacterBase*>(attacker)) character->InvokeAttackedEvent(attacker, attacked);
    if (auto* character = dynamic_cast<CharacterBase*>(attacked)) character->InvokeDefendedEvent(character, dynamic_cast<IObject*>(attacker));
}

}  // namespace Quillmoor::Lanefall
