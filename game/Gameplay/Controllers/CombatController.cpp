/*
 * Resolves a single hit, either by sending it to the room or by applying it here. A local hit in
 * an online match leaves DoDamage early as a message, and the relayed hit comes back through the
 * same method with `networked` set, passing on to the health change. Hits in other modes take that
 * second path directly.
 */
#include "game/Gameplay/Controllers/CombatController.h"

#include <string>

#include "game/App.h"
#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Gameplay/Objects/Characters/Base/CharacterBase.h"
#include "game/Gameplay/Objects/Modes/PvpMode.h"
#include "game/Gameplay/Objects/Stats/IntableStat.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "protocol/room/DamageTargetSyncData.h"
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
        // Both devices simulate every unit, so only the device that owns the attacker reports
        // the hit; it lands on both when the room relays it back.
        auto mode = _modesController->CurrentMode();
        // Identity and ownership are separate interfaces, hence the casts. A hit is dropped
        // silently when an id, the owner or the mode is missing, or when the attacker is not the
        // main player's.
        auto* attackerId = dynamic_cast<IIdentifiableObject*>(attacker);
        auto* attackedId = dynamic_cast<IIdentifiableObject*>(attacked);
        auto* attackerObject = dynamic_cast<IObject*>(attacker);
        auto owner = attackerObject ? attackerObject->Owner() : nullptr;
        if (!mode || !attackerId || !attackedId || !owner || owner->Id != mode->GetMainPlayer()->Id) return;
        // The bonus travels, not the total: the attacker's own damage is added when the hit is
        // applied.
        Networking::DamageTargetSyncData hit{attackerId->Id(), attackedId->Id(), bonus};
        if (auto pvp = std::dynamic_pointer_cast<PvpMode>(mode))
            pvp->SendEvent(hit, Common::NetworkEvent::DamageTarget, ::Quillmoor::Networking::EventTargetType::All);
        else
            engine::Log::Warning("no room to send it to: DamageTarget " + std::to_string(hit.attackerId) + " -> " + std::to_string(hit.attackedId) +
                                 " (bonus " + std::to_string(bonus) + ")");
        return;
    }

    if (!attacked->Invulnerability()) {
        // The sum is made in 64 bits so that it cannot overflow an int before it is capped. Damage
        // 999990 with bonus 20 becomes 999999, and damage 5 with bonus -8 becomes 0, so a hit
        // never heals.
        long long damage = static_cast<long long>(attacker->Damage().Value()) + bonus;
        if (damage > kMaxDamage - 1) damage = kMaxDamage;
        if (damage < 0) damage = 0;
        attacked->Health().SetValue(attacked->Health().Value() - static_cast<int>(damage));
    }
    // Characters hear about the hit even when invulnerability kept it from doing damage.
    if (auto* character = dynamic_cast<CharacterBase*>(attacker)) character->InvokeAttackedEvent(attacker, attacked);
    // The attacker is passed as null when it is not an IObject, so handlers have to allow for
    // that.
    if (auto* character = dynamic_cast<CharacterBase*>(attacked)) character->InvokeDefendedEvent(character, dynamic_cast<IObject*>(attacker));
}

}  // namespace Quillmoor::Lanefall
