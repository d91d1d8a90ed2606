// A side's base on the map: its health, the three unit spawn points, its minimap marker, and the
// counter from which the side's object ids are taken. Lives on the scene object it is built on.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Transform.h"
#include "game/Gameplay/Objects/Characters/Base/HealthBar.h"
#include "game/Gameplay/Objects/IIdentifiableObject.h"
#include "game/Gameplay/Objects/IObject.h"
#include "game/Gameplay/Objects/Stats/IntableStat.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace Quillmoor::Lanefall {

class IGameplayManager;
class ILoadObjectsManager;
class ModesController;

class Temple : public IObject, public IIdentifiableObject, public std::enable_shared_from_this<Temple> {
public:
    static constexpr const char* kMarkerTemplate = "Prefabs/Gameplay/Markers/Marker_Circle_Large";

    // Needs the game configuration and, under `selfObject`, "Model" (with an Animator) and
    // "UnitsSpawnPoints/Point_Center", "Point_Left", "Point_Right"; throws std::runtime_error
    // naming what is missing.
    Temple(int id, std::shared_ptr<Player> owner, engine::GameObject* selfObject);

    // The spawn point of the Left, Forward (center) or Right line; std::out_of_range otherwise.
    engine::Transform* GetUnitSpawnPoint(Common::Direction direction) const;
    // One of the three spawn points, drawn uniformly from the engine's random source.
    engine::Transform* GetRandomUnitSpawnPoint() const;
    // Starts dying when alive with health below 1.
    void CheckOnDie();
    // Flags the temple dead at once; a second later the explosion sounds and the model falls.
    // Later calls do nothing.
    void Die();
    void SetId(int id) { _id = id; }
    // The minimap marker's sprite; null once the marker is gone.
    engine::SpriteRenderer* MapMarker() const;

    std::shared_ptr<Player> Owner() const override { return _owner; }
    IntableStat& Health() override { return _health; }
    bool IsDead() const override { return _isDead; }
    bool Invulnerability() const override { return _invulnerability; }
    void SetInvulnerability(bool value) override { _invulnerability = value; }
    bool IsInvisible() const override { return _isInvisible; }
    void SetIsInvisible(bool value) override { _isInvisible = value; }
    Common::ObjectType ObjectType() const override { return Common::ObjectType::Temple; }

    int Id() const override { return _id; }
    engine::GameObject* SelfObject() const override { return _selfObject.Get(); }
    engine::Transform* Transform() const override { return _transform.Get(); }
    void Update() override;
    void Dispose() override {}

    // The next object id this side hands out; the creator reads it and then increases it. The two
    // sides start a million apart so their ids never collide.
    int LastUsedIObjectId = 0;

private:
    IGameplayManager* _gameplayManager = nullptr;
    ILoadObjectsManager* _loadObjectsManager = nullptr;
    ModesController* _modesController = nullptr;
    std::vector<std::pair<Common::Direction, engine::Ref<engine::Transform>>> _unitsSpawnPoints;
    engine::Ref<engine::SpriteRenderer> _mapMarker;
    HealthBar _healthBar;
    engine::Ref<engine::Animator> _animator;
    int _id = 0;
    std::shared_ptr<Player> _owner;
    engine::Ref<engine::GameObject> _selfObject;
    engine::Ref<engine::Transform> _transform;
    IntableStat _health{0, 0};
    bool _isDead = false;
    bool _invulnerability = false;
    bool _isInvisible = false;
};

}  // namespace Quillmoor::Lanefall
