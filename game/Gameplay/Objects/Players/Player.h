// One side of a match: who plays it, and the energy that pays for its game actions.
#pragma once
#include <string>

#include "game/Gameplay/Objects/Stats/FloatableStat.h"
#include "game/Model/User.h"

namespace Quillmoor::Lanefall {

class IGameplayManager;

class Player {
public:
    // Needs the game configuration (the start energy); throws std::logic_error without one.
    explicit Player(const Quillmoor::Lanefall::User& user);
    virtual ~Player() = default;

    // True when `require` does not exceed the current energy.
    bool HasEnoughEnergy(float require) const { return require <= Energy.Value(); }
    // Spends energy; the stat stops at 0.
    void UseEnergy(float count) { Energy.SetValue(Energy.Value() - count); }
    // One frame of charging: below the bound the bar fills at full speed; a full bar pushes the
    // bound (and itself) up at half speed. The opponent of an online match is not simulated here.
    void ChargeEnergy();
    // The computer opponent overrides this to take its decisions after charging.
    virtual void Update() { ChargeEnergy(); }

    // The user's id; "1" for the computer opponent.
    std::string Id;
    FloatableStat Energy;
    std::string Name;
    int Avatar = 0;
    // Set by the mode when this side may start; the countdown waits for both sides.
    bool ReadyForMatch = false;
    // Multiplies the charging speed; raised by the energy-charging power-up.
    FloatableStat EnergyChargingModificator{1.0f, 99999.0f};
    // While true, the player's game actions ignore their cooldowns.
    bool IgnoreSkillCooldowns = false;
    Quillmoor::Lanefall::User User;

private:
    IGameplayManager* _gameplayManager = nullptr;
};

}  // namespace Quillmoor::Lanefall
