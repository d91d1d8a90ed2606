// The computer opponent of a training match: a player that, every frame, charges its energy and
// then decides by itself, tuned by one AIPlayerConfig: it starts its game actions (always on the
// centre line, one unit each), uses the special skills its units have triggered, and picks up
// power-ups. All its draws come from the engine's seeded random source, so a seed replays it.
//
// Must be owned by a std::shared_ptr (ModeBase::CreatePlayer makes it so): an action and a
// power-up are used with the player's own shared pointer.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/Gameplay/Objects/Players/Player.h"
#include "game/Model/AIPlayerConfig.h"
#include "game/Settings/Enumerators.h"

namespace Quillmoor::Lanefall {

class AIController;
class IGameplayManager;
class PowerupsController;
class SkillBase;
class SkillsController;

class AIPlayer : public Player, public std::enable_shared_from_this<AIPlayer> {
public:
    // Plays by the configuration's aiPlayers record named like the user's NameTag; throws
    // std::runtime_error naming the missing record (std::logic_error without a configuration).
    explicit AIPlayer(const Quillmoor::Lanefall::User& user);

    // Charges energy, then thinks.
    void Update() override;
    void Think();
    // Starts one affordable, ready action that wins its chance draw, the loadout's last first.
    void UseSkills();
    // Uses the waiting special skills of its living units (every other one per frame).
    void CheckForCharactersSkills();
    // Once the power-up delay has run out, takes the first power-up in play that wins its draw.
    void CheckForPowerups();
    // Runs `skill` for one unit on `direction`; the callback restarts the global cooldown.
    void UseSkill(const std::shared_ptr<SkillBase>& skill, Common::Direction direction);

    const AIPlayerConfig& Config() const { return _aiPlayerConfig; }
    float SkillUsageGlobalCooldown() const { return _skillUsageGlobalCooldown; }
    float CheckForPowerupsDelay() const { return _checkForPowerupsDelay; }
    // The seconds left of each action's own cooldown, in loadout order.
    const std::vector<std::pair<std::shared_ptr<SkillBase>, float>>& SkillsCooldowns() const { return _skillsCooldowns; }

    // Holds the AI while an action has not reported back.
    static constexpr float kBusyCooldown = 9999.0f;

protected:
    // For players that take their chances from a record of their own choosing.
    AIPlayer(const Quillmoor::Lanefall::User& user, AIPlayerConfig config);
    // The line of the next action: the centre line.
    virtual Common::Direction ChooseLine();
    // The record called `name`; std::runtime_error naming it when there is none.
    static AIPlayerConfig FindConfig(const std::string& name);

private:
    IGameplayManager* _gameplayManager = nullptr;
    SkillsController* _skillsController = nullptr;
    AIController* _aiController = nullptr;
    PowerupsController* _powerupsController = nullptr;
    AIPlayerConfig _aiPlayerConfig;
    float _skillUsageGlobalCooldown = 0;
    float _checkForPowerupsDelay = 0;
    // Loadout order, one entry per slot; a slot with no action is skipped.
    std::vector<std::pair<std::shared_ptr<SkillBase>, float>> _skillsCooldowns;
};

}  // namespace Quillmoor::Lanefall
