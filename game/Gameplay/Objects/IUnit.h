// A fighting unit: its hit events and the stats a hit reads.
#pragma once
#include "engine/core/Event.h"

namespace Quillmoor::Lanefall {

class IntableStat;
class IObject;
class IUnit;

// (attacker, attacked) for AttackedEvent; (attacked unit, attacker) for DefendedEvent. The pointers
// are valid only while the handler runs.
using UnitHitEvent = engine::Event<IUnit*, IObject*>;

class IUnit {
public:
    virtual ~IUnit() = default;
    // Raised after this unit has dealt a hit.
    virtual UnitHitEvent& AttackedEvent() = 0;
    // Raised after this unit has received a hit.
    virtual UnitHitEvent& DefendedEvent() = 0;
    virtual IntableStat& Damage() = 0;
    virtual IntableStat& PhysicalDamageModificator() = 0;
    virtual IntableStat& MagicalDamageModificator() = 0;
    virtual IntableStat& RestoreHealthModificator() = 0;
};

}  // namespace Quillmoor::Lanefall
