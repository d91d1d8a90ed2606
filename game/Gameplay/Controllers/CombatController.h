// One hit of one unit on one object. In an online match a local hit is only sent; it takes effect
// when the room relays it back.
#pragma once
#include "game/Core/IController.h"

namespace Quillmoor::Lanefall {

class IGameplayManager;
class IObject;
class IUnit;
class IntableStat;
class ModesController;

class CombatController : public IController {
public:
    void Init() override;
    void Update() override {}
    void Dispose() override {}
    void ResetAll() override {}

    // Lowers the attacked object's health by the attacker's damage plus the modificator's value
    // (capped to 0..999999; nothing while it is invulnerable), then lets both characters raise
    // their hit events. `networked` is true only for a hit relayed by the room.
    void DoDamage(IUnit* attacker, IObject* attacked, const IntableStat* modificator, bool networked);

    // The largest damage of one hit.
    static constexpr int kMaxDamage = 999999;

private:
    IGameplayManager* _gameplayManager = nullptr;
    ModesController* _modesController = nullptr;
};

}  // namespace Quillmoor::Lanefall
