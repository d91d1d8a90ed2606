// A power-up on the battlefield: an object spawned at one of the scene's power-up points, waiting
// until a player uses it (a touch for the local player, the AI by itself, the online peer by
// announcement). The subclasses add what a use does to the battle.
//
// Owned by the power-ups controller through a std::shared_ptr; a use may delete the power-up from
// the controller's list, so callers hold their own shared_ptr across Action.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/Gameplay/BattleContext.h"
#include "engine/core/Transform.h"
#include "game/Gameplay/Objects/IIdentifiableObject.h"
#include "game/Model/PowerUpConfig.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}

namespace Quillmoor::Lanefall {

class AIUnit;
class OnBehaviourHandler;
class Player;

class PowerUpBase : public IIdentifiableObject, public std::enable_shared_from_this<PowerUpBase> {
public:
    static constexpr const char* kMarkerTemplate = "Prefabs/Gameplay/Markers/Marker_Circle";
    static constexpr const char* kUsedEffect = "PowerUpUsed";

    // Instantiates the template at `templatePath` under `spawnPoint` (local placement) with its
    // yellow minimap marker, and listens for touches. Throws std::runtime_error naming what is
    // missing: the template, the marker template, or an OnBehaviourHandler on the template.
    PowerUpBase(BattleContextPtr battle, int id, PowerUpConfig config, const std::string& templatePath, engine::Transform* spawnPoint);
    ~PowerUpBase() override;
    PowerUpBase(const PowerUpBase&) = delete;
    PowerUpBase& operator=(const PowerUpBase&) = delete;

    int Id() const override { return _id; }
    engine::GameObject* SelfObject() const override { return _selfObject.Get(); }
    engine::Transform* Transform() const override { return _transform.Get(); }
    void Update() override {}
    // Destroys the object.
    void Dispose() override;

    // Uses the power-up for `caller`; the subclasses add the effect. A used power-up ignores it.
    virtual void Action(const std::shared_ptr<Player>& caller);
    // A touch on the object uses it for the current mode's main (local) player.
    void MouseDownTriggeredHandler(engine::GameObject* object);
    // A player's touch: the use at once, or online the request for it (once), which both devices
    // apply when the room relays it.
    void Touch(const std::shared_ptr<Player>& caller);

    bool IsUsed() const { return _isUsed; }
    const PowerUpConfig& Config() const { return _config; }
    // The minimap marker's sprite; null once it is gone.
    engine::SpriteRenderer* MapMarker() const;

protected:
    // The use every subclass runs first: flagged used, the burst effect and the sound, the haptic
    // pulse for the local user, the observers told.
    void CommonAction(const std::shared_ptr<Player>& caller);
    // A visual effect that may be missing from the content: logged, never fatal to the use.
    void SpawnEffect(const std::string& name, engine::Vector3 position, engine::Transform* parent);
    // The timed power-ups hide while they act, which also keeps them from more touches.
    void Hide();
    // The units in play that the configured targetType picks relative to `caller` (every line,
    // dead ones still in play included): AllAllies its own, AllEnemies everyone else's, no one
    // for any other target type.
    std::vector<std::shared_ptr<AIUnit>> AffectedUnits(const Player& caller) const;
    // The health change of the heal and damage power-ups for a unit whose maximum (modifier
    // included) is `max`: floor((amount / 100 + 1) * max) - max, in single precision (so 5 % of
    // 100 is 4, as on every client).
    int HealthChange(int max) const;

    // Shared with every battle object of the match (see BattleContext.h).
    BattleContextPtr _battle;
    engine::Ref<OnBehaviourHandler> _onBehaviourHandler;
    engine::Ref<engine::SpriteRenderer> _mapMarker;

private:
    int _id = 0;
    bool _isUsed = false;
    // Online: this device has asked the room for a use of it.
    bool _useRequested = false;
    PowerUpConfig _config;
    engine::Ref<engine::GameObject> _selfObject;
    engine::Ref<engine::Transform> _transform;
    engine::Subscription _mouseDown;
};

}  // namespace Quillmoor::Lanefall
