/*
 * Builds a power-up's scene object with its touch subscription and minimap marker, and runs the
 * part of a use that the kinds share. A touch goes from MouseDownTriggeredHandler to Touch, which
 * either calls the virtual Action at once or, in a PvP match, sends one request to the room. The
 * base Action leads to CommonAction, which sets the used flag, plays the effects and tells the
 * observers. AffectedUnits and HealthChange hold the targeting and rounding that subclasses can
 * build on.
 */
#include "game/Gameplay/Objects/Powerups/PowerUpBase.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "game/Gameplay/Controllers/AIController.h"
#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Gameplay/Controllers/PowerupsController.h"
#include "game/Gameplay/Controllers/VFXController.h"
#include "game/Gameplay/Objects/Characters/AIGameUnits/AIUnit.h"
#include "game/Gameplay/Objects/Modes/ModeBase.h"
#include "game/Gameplay/Objects/Modes/PvpMode.h"
#include "game/Gameplay/Objects/Players/Player.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/ILoadObjectsManager.h"
#include "game/Managers/Interfaces/ISoundManager.h"
#include "game/Managers/Interfaces/ITutorialManager.h"
#include "game/Tools/OnBehaviourHandler.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/render/SpriteRenderer.h"

namespace Quillmoor::Lanefall {

namespace {
// The marker's yellow: 255, 235, 4 in 8-bit channels.
constexpr engine::Color kMarkerColor{1.0f, 0.9215686f, 0.0156863f, 1.0f};
constexpr float kUseSoundVolume = 0.75f;
constexpr int kPowerUpsTutorialTrigger = 9;
}  // namespace

PowerUpBase::PowerUpBase(BattleContextPtr battle, int id, PowerUpConfig config, const std::string& templatePath, engine::Transform* spawnPoint)
    : _battle(RequireBattleContext(battle)),
      _id(id),
      _config(std::move(config)) {
    if (!spawnPoint) throw std::runtime_error("power-up " + std::to_string(id) + " has no spawn point");
    auto prefab = _battle->loadObjects->GetObjectByPath<engine::Template>(templatePath);
    if (!prefab) throw std::runtime_error("the power-up template " + templatePath + " is missing");
    engine::World& world = *_battle->world;
    engine::GameObject* self = world.Instantiate(*prefab, spawnPoint, false);
    _selfObject.Reset(self);
    _transform.Reset(self->transform());

    auto* handler = self->GetComponentInChildren<OnBehaviourHandler>(true);
    if (!handler) {
        // A throwing constructor gets no destructor call and no Dispose, so the object made above
        // must be destroyed here; the missing-marker path below does the same.
        world.Destroy(self);
        throw std::runtime_error("the power-up template " + templatePath + " has no OnBehaviourHandler to receive touches");
    }
    _onBehaviourHandler.Reset(handler);
    // The component may outlive this power-up (it goes at the end of the frame); the subscription
    // goes with the power-up.
    _mouseDown = handler->MouseDownTriggered().Subscribe([this](engine::GameObject* object) { MouseDownTriggeredHandler(object); });

    auto marker = _battle->loadObjects->GetObjectByPath<engine::Template>(kMarkerTemplate);
    if (!marker) {
        world.Destroy(self);
        throw std::runtime_error(std::string("the marker template ") + kMarkerTemplate + " is missing");
    }
    engine::GameObject* markerObject = world.Instantiate(*marker, self->transform(), false);
    _mapMarker.Reset(markerObject->GetComponentInChildren<engine::SpriteRenderer>(true));
    // A marker template without a SpriteRenderer is accepted: the reference stays empty and
    // MapMarker returns null.
    if (auto* sprite = _mapMarker.Get()) sprite->color = kMarkerColor;

    if (_battle->tutorial) _battle->tutorial->CheckForTrigger(kPowerUpsTutorialTrigger);
}

PowerUpBase::~PowerUpBase() = default;

engine::SpriteRenderer* PowerUpBase::MapMarker() const { return _mapMarker.Get(); }

// Unsubscribes before destroying, because the object can linger until the end of the frame and
// could still report a touch. An object already gone is skipped.
void PowerUpBase::Dispose() {
    _mouseDown.Reset();
    if (auto* self = _selfObject.Get(); self && _battle->world) _battle->world->Destroy(self);
}

void PowerUpBase::Action(const std::shared_ptr<Player>& caller) {
    if (_isUsed || !caller) return;
    CommonAction(caller);
}

void PowerUpBase::MouseDownTriggeredHandler(engine::GameObject*) {
    auto mode = _battle->modes ? _battle->modes->CurrentMode() : nullptr;
    // Touches before the mode has started are dropped without marking the power-up used, so it can
    // still be used later.
    if (!mode || !mode->ModeStarted()) return;
    // The use may delete this power-up from the controller's list.
    auto self = weak_from_this().lock();
    Touch(mode->GetMainPlayer());
}

void PowerUpBase::Touch(const std::shared_ptr<Player>& caller) {
    if (_isUsed || !caller) return;
    if (!_battle->modes || _battle->modes->CurrentModeType() != Common::MatchType::Pvp) {
        Action(caller);
        return;
    }
    // Online, a touch is a request: the room's order decides whose use it is, on both devices.
    if (_useRequested) return;
    // Kept apart from _isUsed: a request alone is not a use, which comes when Action runs, but
    // further touches in the meantime must not send a second request.
    _useRequested = true;
    if (auto pvp = std::dynamic_pointer_cast<PvpMode>(_battle->modes->CurrentMode())) pvp->UsePowerUpNetworked(_id);
    else engine::Log::Warning("no room to send it to: UsePowerup " + std::to_string(_id));
}

void PowerUpBase::CommonAction(const std::shared_ptr<Player>& caller) {
    // Set before the effects and the event, so an observer that calls Action again from
    // PowerUpUsedEvent finds the power-up used and gets no second use.
    _isUsed = true;
    engine::Transform* transform = Transform();
    // No parent is given, so the burst stays in place when the power-up's object is hidden or
    // destroyed.
    if (transform) SpawnEffect(kUsedEffect, transform->position(), nullptr);
    _battle->sound->PlaySound(Common::SoundType::Gameplay, _config.soundUse, kUseSoundVolume, transform);

    if (caller->User.IsLocalUser) {
        _battle->world->Subsystem<engine::Haptics>().LightImpact();
    }
    if (_battle->powerups) _battle->powerups->PowerUpUsedEvent().Raise(this, caller.get());
}

void PowerUpBase::SpawnEffect(const std::string& name, engine::Vector3 position, engine::Transform* parent) {
    if (!_battle->vfx) return;
    try {
        _battle->vfx->SpawnVfxAtPoint(name, position, parent);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("power-up effect not shown: ") + e.what());
    }
}

void PowerUpBase::Hide() {
    if (auto* self = _selfObject.Get()) self->SetActive(false);
}

std::vector<std::shared_ptr<AIUnit>> PowerUpBase::AffectedUnits(const Player& caller) const {
    std::vector<std::shared_ptr<AIUnit>> units;
    if (!_battle->ai) return units;
    bool allies = _config.targetType == Common::TargetType::AllAllies;
    if (!allies && _config.targetType != Common::TargetType::AllEnemies) return units;
    for (const auto& unit : _battle->ai->AIUnitsInPlay()) {
        auto owner = unit ? unit->Owner() : nullptr;
        if (!owner) continue;
        // Both sides must agree: for AllEnemies `allies` is false, so a unit whose owner has
        // another id gives false == false and is kept, while the caller's own gives true == false
        // and is left out.
        if ((owner->Id == caller.Id) == allies) units.push_back(unit);
    }
    return units;
}

int PowerUpBase::HealthChange(int max) const {
    // Single precision, so both clients of an online match floor the same product.
    float factor = _config.amount / 100.0f + 1.0f;
    // With amount 33 and max 60 the product is about 79.8, floored to 79, so the change is 19 and
    // not 19.8 rounded up to 20.
    float scaled = std::floor(factor * static_cast<float>(max));
    return static_cast<int>(scaled) - max;
}

}  // namespace Quillmoor::Lanefall
