// The magical damage bonus: raises MagicalDamageModificator, which ranged hits add.
#pragma once
#include "game/Gameplay/Objects/IUnit.h"
#include "game/Gameplay/Objects/UnitSkills/DamageBonusUnitSkill.h"

namespace Quillmoor::Lanefall {

class MagicalDamageBonusUnitSkill : public DamageBonusUnitSkill {
public:
    using DamageBonusUnitSkill::DamageBonusUnitSkill;

protected:
    IntableStat& BonusStat(IUnit& unit) const override { return unit.MagicalDamageModificator(); }
};

}  // namespace Quillmoor::Lanefall
