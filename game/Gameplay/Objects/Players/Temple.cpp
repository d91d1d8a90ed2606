/*
 * Binds one side's temple to its scene object, keeps its health bar current and plays its fall.
 * The constructor gathers the animator, spawn points, map marker and health, and throws when a
 * required part is missing. After that Update drives it: health below 1 leads through CheckOnDie
 * to Die, which marks the temple dead at once and leaves sound, animation and tutorial step to a
 * delayed action.
 */
#include "game/Gameplay/Objects/Players/Temple.h"

#include <stdexcept>
#include <string>

#include "game/App.h"
#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Gameplay/Objects/Modes/ModeBase.h"
#include "game/Gameplay/Objects/Players/Player.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/ILoadObjectsManager.h"
#include "game/Managers/Interfaces/ISoundManager.h"
#include "game/Managers/Interfaces/ITutorialManager.h"
#include "game/Tools/InternalTools.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace Quillmoor::Lanefall {

using Common::Direction;

namespace {
// The tutorial step of a fallen temple.
constexpr int kTempleFellTutorialTrigger = 8;

// Turns a missing child into an error that names the object and path, so a wrongly built scene
// fails at construction and not at a later null pointer.
engine::Transform* RequireChild(engine::GameObject* self, const std::string& path) {
    engine::Transform* child = self->transform()->Find(path);
    if (!child) throw std::runtime_error("temple object '" + self->name() + "' has no child '" + path + "'");
    return child;
}
}  // namespace

Temple::Temple(int id, std::shared_ptr<Player> owner, engine::GameObject* selfObject)
    : _gameplayManager(&App::Get<IGameplayManager>()),
      _loadObjectsManager(&App::Get<ILoadObjectsManager>()),
      _modesController(_gameplayManager->GetController<ModesController>()),
      _id(id),
      _owner(std::move(owner)) {
    if (!selfObject) throw std::runtime_error("temple " + std::to_string(id) + " has no scene object");
    auto config = _gameplayManager->GetGameConfig();
    if (!config) throw std::logic_error("a temple cannot be created before the game configuration has arrived");
    // The two counters start a million apart, so ids drawn from them stay distinct as long as
    // temple 0 hands out fewer than a million.
    LastUsedIObjectId = id == 0 ? 0 : 1000000;
    _selfObject.Reset(selfObject);
    _transform.Reset(selfObject->transform());
    _health = IntableStat(config->startTempleHealth, config->startTempleHealth);

    auto* animator = RequireChild(selfObject, "Model")->gameObject()->GetComponent<engine::Animator>();
    if (!animator) throw std::runtime_error("temple object '" + selfObject->name() + "' has no Animator on 'Model'");
    _animator.Reset(animator);

    // GetRandomUnitSpawnPoint indexes this list, so the order centre, left, right decides which
    // line a given draw means; reordering changes what a seed replays.
    _unitsSpawnPoints.emplace_back(Direction::Forward, RequireChild(selfObject, "UnitsSpawnPoints/Point_Center"));
    _unitsSpawnPoints.emplace_back(Direction::Left, RequireChild(selfObject, "UnitsSpawnPoints/Point_Left"));
    _unitsSpawnPoints.emplace_back(Direction::Right, RequireChild(selfObject, "UnitsSpawnPoints/Point_Right"));

    auto marker = _loadObjectsManager->GetObjectByPath<engine::Template>(kMarkerTemplate);
    if (!marker) throw std::runtime_error(std::string("the marker template ") + kMarkerTemplate + " is missing");
    engine::GameObject* markerObject = engine::World::Current().Instantiate(*marker, selfObject->transform());
    _mapMarker.Reset(markerObject->GetComponentInChildren<engine::SpriteRenderer>(true));

    // The mode may still be under construction (a level scene that was already open loads at
    // once); the local user then decides which side is ours.
    bool mainSide;
    auto mode = _modesController ? _modesController->CurrentMode() : nullptr;
    if (mode && mode->GetMainPlayer()) {
        mainSide = mode->GetMainPlayer()->Id == _owner->Id;
    } else {
        auto* players = _gameplayManager->GetController<PlayerController>();
        // Without a player controller the side counts as the opponent's.
        mainSide = players && players->User().Id == _owner->Id;
    }
    // Green marks our side and red the other. A marker template without a sprite is tolerated, and
    // the temple then has no coloured marker.
    if (auto* sprite = _mapMarker.Get()) sprite->color = mainSide ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
    _healthBar.Attach(*_loadObjectsManager, *selfObject->transform(), HealthBar::kTempleTemplate);
    _healthBar.Show(_health.Value(), _health.Max());
}

void Temple::Update() {
    // Runs before the bar is redrawn, and takes effect once, since a dead temple is skipped.
    CheckOnDie();
    _healthBar.Show(_health.Value(), _health.Max());
}

engine::SpriteRenderer* Temple::MapMarker() const { return _mapMarker.Get(); }

engine::Transform* Temple::GetUnitSpawnPoint(Direction direction) const {
    for (auto& [line, point] : _unitsSpawnPoints)
        if (line == direction) return point.Get();
    // Reached for a direction outside the three lines; callers get an exception and not a null
    // spawn point.
    throw std::out_of_range(std::string("no spawn point for the direction ") + std::string(Common::EnumName(direction)));
}

engine::Transform* Temple::GetRandomUnitSpawnPoint() const {
    // The upper bound is excluded, so three points give an index from 0 to 2.
    int index = engine::World::Current().random().Range(0, static_cast<int>(_unitsSpawnPoints.size()));
    return _unitsSpawnPoints[static_cast<std::size_t>(index)].second.Get();
}

void Temple::CheckOnDie() {
    // Health is a whole number, so a temple with 1 left still stands and 0 fells it.
    if (!_isDead && _health.Value() < 1) Die();
}

void Temple::Die() {
    if (_isDead) return;
    // Set before the delay so that the mode can end the match in the same frame, and so that a
    // second call returns above without another explosion.
    _isDead = true;
    std::weak_ptr<Temple> self = weak_from_this();
    // The action holds a weak pointer, so it does not prolong the temple's life. If the temple or
    // the App is gone after the second has passed, nothing is played; the animator is checked
    // separately because it may have vanished by then.
    Helpers::InternalTools::DoActionDelayed([self] {
        auto temple = self.lock();
        if (!temple || !App::HasInstance()) return;
        App::Get<ISoundManager>().PlaySound(Common::SoundType::Gameplay, "TempleExplosion", 1.0f, temple->Transform());
        if (auto* animator = temple->_animator.Get()) animator->SetTrigger("IsDead");
        App::Get<ITutorialManager>().CheckForTrigger(kTempleFellTutorialTrigger);
    }, 1.0f);
}

}  // namespace Quillmoor::Lanefall
