/*
 * Starts the current value at 0 and then writes the given one through SetValue, which clamps it.
 */
#include "game/Gameplay/Objects/Stats/IntableStat.h"

namespace Quillmoor::Lanefall {

IntableStat::IntableStat(int value, int max) : BoundedStat(value, 0, max) { SetValue(value); }

}  // namespace Quillmoor::Lanefall
