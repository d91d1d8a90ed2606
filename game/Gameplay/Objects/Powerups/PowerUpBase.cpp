#include "game/Gameplay/Objects/Powerups/PowerUpBase.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "game/App.h"
#include "game/Gameplay/Controllers/AIController.h"
#include "game/Gameplay/Controllers/BattleController.h"
#include "game/Gameplay/Controllers/CombatController.h"
#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Gameplay/Controllers/PowerupsController.h"
#include "game/Gameplay/Controllers/VFXController.h"
#include "game/Gameplay/Objects/Characters/AIGameUnits/AIUnit.h"
#include "game/Gameplay/Objects/Modes/ModeBase.h"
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

PowerUpBase::PowerUpBase(int id, PowerUpConfig config, const std::string& templatePath, engine::Transform* spawnPoint)
    : _gameplayManager(&App::Get<IGameplayManager>()),
      _loadObjectsManager(&App::Get<ILoadObjectsManager>()),
      _soundManager(&App::Get<ISoundManager>()),
      _battleController(_gameplayManager->GetController<BattleController>()),
      _combatController(_gameplayManager->GetController<CombatController>()),
      _aiController(_gameplayManager->GetController<AIController>()),
      _powerupsController(_gameplayManager->GetController<PowerupsController>()),
      _vfxController(_gameplayManager->GetController<VFXController>()),
      _id(id),
      _config(std::move(config)) {
    if (!spawnPoint) throw std::runtime_error("power-up " + std::to_string(id) + " has no spawn point");
    auto prefab = _loadObjectsManager->GetObjectByPath<engine::Template>(templatePath);
    if (!prefab) throw std::runtime_error("the power-up template " + templatePath + " is missing");
    auto& world = engine::World::Current();
    engine::GameObject* self = world.Instantiate(*prefab, spawnPoint, false);
    _selfObject.Reset(self);
    _transform.Reset(self->transform());

    auto* handler = self->GetComponentInChildren<OnBehaviourHandler>(true);
    if (!handler) {
        world.Destroy(self);
        throw std::runtime_error("the power-up template " + templatePath + " has no OnBehaviourHandler to receive touches");
    }
    _onBehaviourHandler.Reset(handler);
    std::weak_ptr<bool> alive = _alive;
    _mouseDownHandle = handler->MouseDownTriggered().Add([this, alive](engine::GameObject* object) {
        if (auto flag = alive.lock(); flag && *flag) MouseDownTriggeredHandler(object);
    });

    auto marker = _loadObjectsManager->GetObjectByPath<engine::Template>(kMarkerTemplate);
    if (!marker) {
        world.Destroy(self);
        throw std::runtime_error(std::string("the marker template ") + kMarkerTemplate + " is missing");
    }
    engine::GameObject* markerObject = world.Instantiate(*marker, self->transform(), false);
    _mapMarker.Reset(markerObject->GetComponentInChildren<engine::SpriteRenderer>(true));
    if (auto* sprite = _mapMarker.Get()) sprite->color = kMarkerColor;

    App::Get<ITutorialManager>().CheckForTrigger(kPowerUpsTutorialTrigger);
}

PowerUpBase::~PowerUpBase() { *_alive = false; }

engine::SpriteRenderer* PowerUpBase::MapMarker() const { return _mapMarker.Get(); }

void PowerUpBase::Dispose() {
    if (auto* handler = _onBehaviourHandler.Get(); handler && _mouseDownHandle) handler->MouseDownTriggered().Remove(_mouseDownHandle);
    _mouseDownHandle = 0;
    if (auto* self = _selfObject.Get(); self && engine::World::HasCurrent()) engine::World::Current().Destroy(self);
}

void PowerUpBase::Action(const std::shared_ptr<Player>& caller) {
    if (_isUsed || !caller) return;
    CommonAction(caller);
}

void PowerUpBase::MouseDownTriggeredHandler(engine::GameObject*) {
    auto* modes = _gameplayManager->GetController<ModesController>();
    auto mode = modes ? modes->CurrentMode() : nullptr;
    if (!mode || !mode->ModeStarted()) return;
    // The use may delete this power-up from the controller's list.
    auto self = weak_from_this().lock();
    Action(mode->GetMainPlayer());
}

void PowerUpBase::CommonAction(const std::shared_ptr<Player>& caller) {
    _isUsed = true;
    engine::Transform* transform = Transform();
    if (transform) SpawnEffect(kUsedEffect, transform->position(), nullptr);
    _soundManager->PlaySound(Common::SoundType::Gameplay, _config.soundUse, kUseSoundVolume, transform);

    if (caller->User.IsLocalUser) {
        engine::Haptics::Current().LightImpact();
        auto* modes = _gameplayManager->GetController<ModesController>();
        if (modes && modes->CurrentModeType() == Common::MatchType::Pvp) {
            // The peer applies the same use when "UsePowerup" arrives; the online mode is not
            // built, so nothing is sent.
            engine::Log::Warning("the online mode is not available in this build: UsePowerup " + std::to_string(_id) + " not sent");
        }
    }
    if (_powerupsController) _powerupsController->PowerUpUsedEvent().Raise(this, caller.get());
}

void PowerUpBase::SpawnEffect(const std::string& name, engine::Vector3 position, engine::Transform* parent) {
    if (!_vfxController) return;
    try {
        _vfxController->SpawnVfxAtPoint(name, position, parent);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("power-up effect not shown: ") + e.what());
    }
}

void PowerUpBase::Hide() {
    if (auto* self = _selfObject.Get()) self->SetActive(false);
}

std::vector<std::shared_ptr<AIUnit>> PowerUpBase::AffectedUnits(const Player& caller) const {
    std::vector<std::shared_ptr<AIUnit>> units;
    if (!_aiController) return units;
    bool allies = _config.targetType == Common::TargetType::AllAllies;
    if (!allies && _config.targetType != Common::TargetType::AllEnemies) return units;
    for (const auto& unit : _aiController->AIUnitsInPlay()) {
        auto owner = unit ? unit->Owner() : nullptr;
        if (!owner) continue;
        if ((owner->Id == caller.Id) == allies) units.push_back(unit);
    }
    return units;
}

int PowerUpBase::HealthChange(int max) const {
    // Single precision, so both clients of an online match floor the same product.
    float factor = _config.amount / 100.0f + 1.0f;
    float scaled = std::floor(factor * static_cast<float>(max));
    return static_cast<int>(scaled) - max;
}

}  // namespace Quillmoor::Lanefall
