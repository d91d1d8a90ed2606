// The magical damage bonus: raises MagicalDamageModificator, which ranged hits add.
#pragma once
#include "Gameplay/Objects/IUnit.h"
#include "Gameplay/Objects/UnitSkills/DamageBonusUnitSkill.h"

namespace Quillmoor::Lanefall {

class MagicalDamageBonusUnitSkill : public DamageBonusUnitSkill {
public:
    using DamageBonusUnitSkill::DamageBonusUnitSkill;

protected:
    IntableStat& BonusStat(IUnit& unit) const override { return unit.MagicalDamageModificator(); }
};

}  // namespace Quillmoor::Lanefall
