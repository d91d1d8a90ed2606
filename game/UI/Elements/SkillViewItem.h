// One configured skill on the player info screen: its icon and title, the selected frame while the
// skill is in the loadout being edited, and, for a skill the user does not own, the lock with the
// price. Tapping the item raises SelectedEvent; its info button opens the skill's card.
#pragma once
#include <memory>

#include "game/Model/SkillConfig.h"
#include "game/UI/ScreenParts.h"
#include "engine/core/Event.h"

namespace engine {
class Transform;
}

namespace Quillmoor::Lanefall {

class SkillViewItem {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Elements/Item_SkillItem";

    // `skillId` must name a skill of the current game configuration; `available`: the user owns it.
    SkillViewItem(engine::Transform& parent, int skillId, bool available);
    ~SkillViewItem();
    SkillViewItem(const SkillViewItem&) = delete;
    SkillViewItem& operator=(const SkillViewItem&) = delete;

    const SkillConfig& Skill() const { return *_skill; }
    bool Available() const { return _available; }
    engine::Event<SkillViewItem&>& SelectedEvent() { return _selectedEvent; }
    engine::GameObject* Self() const { return _parts.Root(); }

    void SetSelectionStatus(bool selected);
    void SetLockStatus(bool locked);
    // Destroys the item's object.
    void Dispose();

private:
    void SelectButtonOnClickHandler();
    void InfoButtonOnClickHandler();

    ScreenParts _parts;
    // Kept by value: the item outlives nothing, but a new configuration may replace the old one.
    std::shared_ptr<const SkillConfig> _skill;
    bool _available = false;
    bool _disposed = false;
    engine::Event<SkillViewItem&> _selectedEvent;
};

}  // namespace Quillmoor::Lanefall
