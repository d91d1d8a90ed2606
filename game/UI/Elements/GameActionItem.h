// One game action in the line-selection row: the skill's icon, its cooldown overlay and the
// selection frame. Items live from the mode's start to its end, so their cooldowns keep running
// while the popup is closed. Every item starts blocked by the shared cooldown.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "game/Settings/Enumerators.h"
#include "game/UI/ScreenParts.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

namespace Quillmoor::Lanefall {

class ILoadObjectsManager;
class IGameplayManager;
class Player;
class SkillBase;
class SkillsController;
struct SkillConfig;

class GameActionItem : public std::enable_shared_from_this<GameActionItem> {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Elements/Item_GameAction";

    GameActionItem(engine::Transform* container, std::shared_ptr<Player> owner, std::shared_ptr<SkillBase> skill);
    GameActionItem(const GameActionItem&) = delete;
    GameActionItem& operator=(const GameActionItem&) = delete;

    // Raised when the item is tapped.
    engine::Event<GameActionItem*>& SelectedEvent() { return _selectedEvent; }

    // The shared cooldown (global) or this action's own, which the no-cooldowns power-up skips.
    void Cooldown(bool global);
    // Counts the cooldowns down by the battle frame time and tints the icon by affordability.
    void Update();
    // No cooldown runs (or the owner ignores them) and the owner can afford one use.
    bool ReadyToUse() const;
    // Performs the action on `direction` with `amount` when ready; its own cooldown starts once
    // the skill reports success.
    void DoAction(Common::Direction direction, int amount);
    void Select();
    void Deselect();
    void Dispose();
    // The key that selects it ("1".."9"), or none.
    void SetKeyHint(const std::string& key);

    const SkillConfig& GetSkillConfig() const;
    const SkillBase& Skill() const { return *_skill; }
    engine::GameObject* SelfObject() const { return _parts.Root(); }
    bool Selected() const;
    float GlobalCooldown() const { return _globalCooldown; }
    float SkillCooldown() const { return _skillCooldown; }
    // What the overlay shows, 0 (none) to 1 (just started).
    float CooldownFill() const;

private:
    void SelectButtonOnClickHandler();
    float ConfiguredGlobalCooldown() const;

    ScreenParts _parts;
    engine::Image* _iconImage = nullptr;
    engine::Image* _cooldownImage = nullptr;
    engine::GameObject* _selectionObject = nullptr;
    ILoadObjectsManager* _loadObjectsManager = nullptr;
    IGameplayManager* _gameplayManager = nullptr;
    SkillsController* _skillsController = nullptr;
    float _globalCooldown = 0;
    float _skillCooldown = 0;
    bool _cooldown = false;
    std::shared_ptr<SkillBase> _skill;
    std::shared_ptr<Player> _owner;
    engine::Event<GameActionItem*> _selectedEvent;
};

}  // namespace Quillmoor::Lanefall
