// The physical damage bonus: raises PhysicalDamageModificator, which melee hits add.
#pragma once
#include "game/Gameplay/Objects/IUnit.h"
#include "game/Gameplay/Objects/UnitSkills/DamageBonusUnitSkill.h"

namespace Quillmoor::Lanefall {

class PhysicalDamageBonusUnitSkill : public DamageBonusUnitSkill {
public:
    using DamageBonusUnitSkill::DamageBonusUnitSkill;

protected:
    IntableStat& BonusStat(IUnit& unit) const override { return unit.PhysicalDamageModificator(); }
};

}  // namespace Quillmoor::Lanefall
