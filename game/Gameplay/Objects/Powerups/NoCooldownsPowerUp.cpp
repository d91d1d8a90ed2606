/*
 * Switches a player's cooldown-ignoring flag on for a configured time and back off when the time
 * is over. Action sets the flag, hides the object and starts a delayed call; EndSequence then
 * clears the flag, unless another running instance serves the same player, and has the controller
 * delete the power-up. Disposal ends the delay early and leaves the flag as it stands.
 */
#include "game/Gameplay/Objects/Powerups/NoCooldownsPowerUp.h"

#include "game/Gameplay/Controllers/PowerupsController.h"
#include "game/Gameplay/Objects/Players/Player.h"
#include "game/Tools/InternalTools.h"

namespace Quillmoor::Lanefall {

void NoCooldownsPowerUp::Action(const std::shared_ptr<Player>& caller) {
    if (IsUsed() || !caller) return;
    PowerUpBase::Action(caller);
    caller->IgnoreSkillCooldowns = true;
    _caller = caller;
    Hide();

    // Weak on both sides: the end may come after the match that made it is gone.
    std::weak_ptr<PowerUpBase> self = weak_from_this();
    std::weak_ptr<Player> user = caller;
    _delayToEndSequence = Helpers::InternalTools::DoActionDelayed([self, user] {
        // The locked pointer also keeps the object alive through EndSequence, which has the
        // controller delete it.
        if (auto powerUp = std::static_pointer_cast<NoCooldownsPowerUp>(self.lock())) powerUp->EndSequence(user.lock());
    }, Config().time);
}

void NoCooldownsPowerUp::EndSequence(const std::shared_ptr<Player>& caller) {
    _delayToEndSequence = {};
    if (caller && !AnotherRunsFor(*caller)) caller->IgnoreSkillCooldowns = false;
    if (_battle->powerups) _battle->powerups->DeletePowerup(this);
}

bool NoCooldownsPowerUp::AnotherRunsFor(const Player& caller) const {
    if (!_battle->powerups) return false;
    for (const auto& powerUp : _battle->powerups->PowerUpsInPlay()) {
        auto* other = dynamic_cast<const NoCooldownsPowerUp*>(powerUp.get());
        if (!other || other == this || !other->Running()) continue;
        if (auto user = other->_caller.lock(); user.get() == &caller) return true;
    }
    return false;
}

void NoCooldownsPowerUp::Dispose() {
    _delayToEndSequence.Complete();
    _delayToEndSequence = {};
    PowerUpBase::Dispose();
}

}  // namespace Quillmoor::Lanefall
