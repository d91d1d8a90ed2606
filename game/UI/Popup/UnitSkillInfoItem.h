// One skill of the unit on a skill's card: its icon and title; a tap explains it in the info popup.
#pragma once
#include <memory>

#include "game/Model/UnitSkillConfig.h"
#include "game/UI/Popup/SkillInfoPopup.h"
#include "game/UI/ScreenParts.h"

namespace engine {
class Transform;
}

namespace Quillmoor::Lanefall {

class SkillInfoPopup::UnitSkillInfoItem {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Elements/Item_UnitSkillInfo";

    UnitSkillInfoItem(engine::Transform& parent, std::shared_ptr<const UnitSkillConfig> unitSkill);
    ~UnitSkillInfoItem();
    UnitSkillInfoItem(const UnitSkillInfoItem&) = delete;
    UnitSkillInfoItem& operator=(const UnitSkillInfoItem&) = delete;

    const UnitSkillConfig& UnitSkill() const { return *_unitSkill; }
    engine::GameObject* Self() const { return _parts.Root(); }

private:
    void ButtonOnClickHandler();

    ScreenParts _parts;
    std::shared_ptr<const UnitSkillConfig> _unitSkill;
};

}  // namespace Quillmoor::Lanefall
