// The common character, as the battle registry and combat address it. Its construction, stats,
// skills and behaviour arrive with the units; no character exists in this build.
#pragma once
#include "Gameplay/Objects/IIdentifiableObject.h"
#include "Gameplay/Objects/IObject.h"
#include "Gameplay/Objects/IUnit.h"

namespace Quillmoor::Lanefall {

struct CharacterInfoConfig;

class CharacterBase : public IUnit, public IObject, public IIdentifiableObject {
public:
    // Set once, right after creation.
    virtual void SetId(int id) = 0;
    virtual const CharacterInfoConfig& GetCharacterInfoConfig() const = 0;
    // Plays the attack sound, then raises AttackedEvent(attacker, defender).
    virtual void InvokeAttackedEvent(IUnit* attacker, IObject* defender) = 0;
    // Plays the hit sound, then raises DefendedEvent(defender, attacker).
    virtual void InvokeDefendedEvent(IUnit* defender, IObject* attacker) = 0;
};

}  // namespace Quillmoor::Lanefall
