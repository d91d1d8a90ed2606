// What a unit skill reports when its effect starts: the object it acted on (timed self-effects) or
// the target list it was given (attacks).
#pragma once
#include <memory>
#include <variant>
#include <vector>

namespace Quillmoor::Lanefall {

class IObject;

using UnitSkillTargets = std::vector<std::shared_ptr<IObject>>;
using UnitSkillUsedData = std::variant<std::monostate, std::shared_ptr<IObject>, UnitSkillTargets>;

}  // namespace Quillmoor::Lanefall
