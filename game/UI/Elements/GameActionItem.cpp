/*
 * Builds one skill button from a template and runs two countdowns for it, a shared one and the
 * skill's own. Cooldown() starts a countdown, Update() has to be called each frame to run it down
 * and redraw the overlay and the tint, and ReadyToUse() gates DoAction(). A press only raises the
 * selected event; the skill itself runs when DoAction() is called.
 */
#include "game/UI/Elements/GameActionItem.h"

#include <string>

#include "game/App.h"
#include "game/Gameplay/Controllers/SkillsController.h"
#include "game/Gameplay/Objects/Players/Player.h"
#include "game/Gameplay/Objects/Skills/SkillBase.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/ILoadObjectsManager.h"
#include "game/Model/SkillConfig.h"
#include "game/UI/Elements/NumberText.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Quillmoor::Lanefall {

namespace {
constexpr engine::Color kUsable{1, 1, 1, 1};
constexpr engine::Color kUnaffordable{1, 0, 0, 1};
}  // namespace

GameActionItem::GameActionItem(engine::Transform* container, std::shared_ptr<Player> owner, std::shared_ptr<SkillBase> skill)
    : _skill(std::move(skill)), _owner(std::move(owner)) {
    _loadObjectsManager = &App::Get<ILoadObjectsManager>();
    _gameplayManager = &App::Get<IGameplayManager>();
    // Fetched once and used later without a null check, so the controller must exist before an
    // item is built.
    _skillsController = _gameplayManager->GetController<SkillsController>();
    _parts.Build(kTemplate, container);
    _iconImage = &_parts.Get<engine::Image>("Image_Mask/Image_Icon");
    _cooldownImage = &_parts.Get<engine::Image>("Image_Mask/Image_Cooldown");
    _selectionObject = &_parts.Object("Image_BackgroundSelected");
    _iconImage->SetSprite(_loadObjectsManager->GetObjectByPath<engine::Sprite>("Images/Skills/" + _skill->Icon()));
    _parts.Get<engine::Text>("Panel_Cost/Text_Cost").SetText(NumberText::Format(_skill->EnergyCost()));
    _parts.OnClick("", [this] { SelectButtonOnClickHandler(); });
    _cooldownImage->SetFillAmount(0);
    Deselect();
    Cooldown(true);
}

// Without a game config the shared cooldown is zero, so Cooldown(true) blocks nothing.
float GameActionItem::ConfiguredGlobalCooldown() const {
    auto config = _gameplayManager->GetGameConfig();
    return config ? config->globalCooldown : 0.0f;
}

const SkillConfig& GameActionItem::GetSkillConfig() const { return _skill->GetSkillConfig(); }

// Restarts one countdown and leaves the other running, so the flag is worked out from both.
void GameActionItem::Cooldown(bool global) {
    if (global) _globalCooldown = ConfiguredGlobalCooldown();
    else if (!_owner->IgnoreSkillCooldowns) _skillCooldown = _skill->Cooldown();
    // Blocked from now, not from the next frame: a second press before it would slip through.
    _cooldown = _globalCooldown > 0 || _skillCooldown > 0;
}

// Both countdowns can run at once but share one overlay image, and the later block wins. With 1 of
// 4 shared seconds and 6 of 8 own seconds left after the step, the fill ends at 0.75, not 0.25.
void GameActionItem::Update() {
    const float dt = _gameplayManager->DeltaTime();
    if (_globalCooldown > 0) {
        _cooldown = true;
        _globalCooldown -= dt;
        const float configured = ConfiguredGlobalCooldown();
        _cooldownImage->SetFillAmount(configured > 0 ? _globalCooldown / configured : 0.0f);
        if (_globalCooldown <= 0) {
            _globalCooldown = 0;
            // Not final: if the skill's own countdown is still running, the next block sets the
            // flag again within this call.
            _cooldown = false;
        }
    }
    if (_skillCooldown > 0) {
        _cooldown = true;
        _skillCooldown -= dt;
        const float own = _skill->Cooldown();
        _cooldownImage->SetFillAmount(own > 0 ? _skillCooldown / own : 0.0f);
        if (_skillCooldown <= 0) {
            _skillCooldown = 0;
            // The item stays blocked until the shared countdown has ended too.
            if (_globalCooldown <= 0) _cooldown = false;
        }
    }
    _iconImage->color = _skillsController->CanBeUsed(*_owner, *_skill) ? kUsable : kUnaffordable;
}

bool GameActionItem::ReadyToUse() const {
    if (_cooldown && !_owner->IgnoreSkillCooldowns) return false;
    return _skillsController->CanBeUsed(*_owner, *_skill);
}

void GameActionItem::DoAction(Common::Direction direction, int amount) {
    if (!ReadyToUse()) return;
    // The skill may report back after the item is gone, so the callback holds a weak reference and
    // then does nothing. This needs the item to be owned by a shared_ptr; otherwise the lock fails
    // and the skill's cooldown would not start.
    std::weak_ptr<GameActionItem> self = weak_from_this();
    _skillsController->DoSkillAction(_owner, SkillParameters{direction, amount}, _skill.get(), [self](bool success) {
        auto item = self.lock();
        if (item && success) item->Cooldown(false);
    });
}

void GameActionItem::Select() { _selectionObject->SetActive(true); }

void GameActionItem::Deselect() { _selectionObject->SetActive(false); }

bool GameActionItem::Selected() const { return _selectionObject->activeSelf(); }

float GameActionItem::CooldownFill() const { return _cooldownImage->fillAmount(); }

void GameActionItem::SetKeyHint(const std::string& key) {
    // An empty key hides the whole hint panel instead of leaving a blank one.
    _parts.Object("Panel_Key").SetActive(!key.empty());
    _parts.Get<engine::Text>("Panel_Key/Text_Key").SetText(key);
}

void GameActionItem::Dispose() {
    _parts.Release();
    if (auto* self = _parts.Root()) engine::World::Current().Destroy(self);
}

void GameActionItem::SelectButtonOnClickHandler() {
    App::SoundClick();
    _selectedEvent.Raise(this);
}

}  // namespace Quillmoor::Lanefall
