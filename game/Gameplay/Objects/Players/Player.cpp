/*
 * Sets up a player from its user and the configured start energy, and charges that energy frame by
 * frame.
 */
#include "game/Gameplay/Objects/Players/Player.h"

#include <algorithm>
#include <stdexcept>

#include "game/App.h"
#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Managers/Interfaces/IGameplayManager.h"

namespace Quillmoor::Lanefall {

namespace {
float StartEnergy() {
    auto config = App::Get<IGameplayManager>().GetGameConfig();
    if (!config) throw std::logic_error("a player cannot be created before the game configuration has arrived");
    return config->startEnergy;
}
}  // namespace

// Value and bound start equal, so the bar is full and the first charge raises the bound.
Player::Player(const Quillmoor::Lanefall::User& user)
    : Id(user.Id),
      Energy(StartEnergy(), StartEnergy()),
      Name(user.NameTag),
      Avatar(user.Avatar),
      User(user),
      _gameplayManager(&App::Get<IGameplayManager>()) {}

void Player::ChargeEnergy() {
    auto* modes = _gameplayManager->GetController<ModesController>();
    auto* players = _gameplayManager->GetController<PlayerController>();
    if (modes && modes->CurrentModeType() == Common::MatchType::Pvp && players && Id != players->User().Id) return;

    auto config = _gameplayManager->GetGameConfig();
    if (!config) return;
    float dt = _gameplayManager->DeltaTime();
    float speed = config->chargingEnergySpeed;
    float multiplier = EnergyChargingModificator.Value();
    // Exact float equality works because the clamp below returns the bound itself once it is
    // reached.
    if (Energy.Value() == Energy.Max()) {
        // SetMax takes the base bound, so the modifier is counted into the new base as well.
        Energy.SetMax(Energy.Max() + multiplier * dt * speed * 0.5f);
        // Without this the value would lag behind the new bound and the next frame would fill at
        // full speed.
        Energy.SetValue(Energy.Max());
    } else {
        // With bound 10, value 9.5, dt 0.5, speed 2 and multiplier 1, the sum 10.5 is cut to 10;
        // the next frame lifts the bound by 0.5.
        float next = std::clamp(Energy.Value() + dt * speed * multiplier, 0.0f, Energy.Max());
        Energy.SetValue(next);
    }
}

}  // namespace Quillmoor::Lanefall
