// "UseUnitSkill": a unit skill's networked id and the object ids it hit.
#pragma once
#include <cstdint>
#include <tuple>
#include <vector>

#include "protocol/room/RecordField.h"

namespace Quillmoor::Lanefall::Networking {

using Quillmoor::Networking::RecordField;

struct UnitSkillUsedData {
    std::int32_t skillId = 0;
    std::vector<std::int32_t> targets{};

    static constexpr auto Fields() {
        return std::tuple{RecordField{"skillId", &UnitSkillUsedData::skillId}, RecordField{"targets", &UnitSkillUsedData::targets}};
    }
    bool operator==(const UnitSkillUsedData&) const = default;
};

}  // namespace Quillmoor::Lanefall::Networking
