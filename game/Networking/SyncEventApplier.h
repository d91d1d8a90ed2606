// Applies the battle sync events the room relays to the local battle. Every event is checked before
// anything changes: a kind it does not know, a payload that does not read, or a player, character,
// line, object, skill or power-up that the local battle does not have, or a modifier out of range,
// drops the event with one log line. Objects are found by id and by kind, so a unit id is never
// taken for a temple's.
#pragma once
#include <memory>
#include <string>

#include "game/Gameplay/BattleContext.h"
#include "plugins/socketio/GameEvent.h"

namespace Quillmoor::Lanefall {
class IObject;
class PvpMode;
}  // namespace Quillmoor::Lanefall

namespace Quillmoor::Lanefall::Networking {

class SyncEventApplier {
public:
    SyncEventApplier(PvpMode& mode, BattleContextPtr battle) : _mode(mode), _battle(std::move(battle)) {}

    // True when the event was applied; false (logged) when it was dropped.
    bool Apply(const ::Quillmoor::Networking::GameEvent& gameEvent);

private:
    void CreateUnit(const ::Quillmoor::Networking::GameEvent& gameEvent);
    void CreatePowerUp(const ::Quillmoor::Networking::GameEvent& gameEvent);
    void DamageTarget(const ::Quillmoor::Networking::GameEvent& gameEvent);
    void SyncUnitTransform(const ::Quillmoor::Networking::GameEvent& gameEvent);
    void UseUnitSkill(const ::Quillmoor::Networking::GameEvent& gameEvent);
    void UsePowerup(const ::Quillmoor::Networking::GameEvent& gameEvent);
    // The registered object with that id; null when none.
    std::shared_ptr<IObject> FindObject(int id) const;

    PvpMode& _mode;
    BattleContextPtr _battle;
};

}  // namespace Quillmoor::Lanefall::Networking
