/*
 * Turns one use of the action into up to `count` units, created directly offline or requested from
 * the room in PvP, and takes the energy after each. The configuration is looked up first, so a
 * missing caller or character is logged and reported before anything is spent. The loop stops at
 * the first unit that cannot be made.
 */
#include "game/Gameplay/Objects/Skills/SpawnUnitSkill.h"

#include <string>

#include "game/Gameplay/Controllers/BattleController.h"
#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Gameplay/Objects/Modes/ModeBase.h"
#include "game/Gameplay/Objects/Modes/PvpMode.h"
#include "game/Gameplay/Objects/Players/Player.h"
#include "game/Gameplay/Objects/Players/Temple.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Model/SkillConfig.h"
#include "engine/core/Log.h"

namespace Quillmoor::Lanefall {

void SpawnUnitSkill::DoSkill(const std::shared_ptr<Player>& caller, const SkillParameters& parameters, std::function<void(bool)> callback) {
    // Holds the callback by reference, which works because it is called only before DoSkill
    // returns; an empty callback is skipped.
    auto report = [&callback](bool done) {
        if (callback) callback(done);
    };
    auto config = _battle->gameplay->GetGameConfig();
    const CharacterInfoConfig* character = config ? config->GetCharacterConfigById(_skillConfig->characterInfoId) : nullptr;
    if (!caller || !character) {
        engine::Log::Error("action " + std::to_string(_id) + " cannot spawn: " +
                           (caller ? "no character with id " + std::to_string(_skillConfig->characterInfoId) : std::string("no caller")));
        report(false);
        return;
    }
    // Shares the configuration's lifetime, so a unit keeps its record past a configuration reload.
    std::shared_ptr<const CharacterInfoConfig> characterConfig(config, character);
    auto* modes = _battle->modes;
    auto* battle = _battle->battle;
    bool online = modes && modes->CurrentModeType() == Common::MatchType::Pvp;
    auto mode = modes ? modes->CurrentMode() : nullptr;

    int made = 0;
    for (int i = 0; i < parameters.count; ++i) {
        if (online) {
            auto temple = mode ? mode->GetMainTemple() : nullptr;
            if (!temple) break;
            // With the counter at 7 this unit gets 7 and the next one 8. The id goes out with the
            // request, so both devices can give the unit the same one.
            int unitId = temple->LastUsedIObjectId++;
            // The unit is created on both devices when the room relays "CreateUnit".
            if (auto pvp = std::dynamic_pointer_cast<PvpMode>(mode))
                pvp->CreateUnitNetworked(caller->Id, *character, parameters.line, unitId);
            else
                engine::Log::Warning("no room to send it to: CreateUnit " + std::to_string(unitId) + " of player '" + caller->Id + "' (character " +
                                     std::to_string(character->id) + ", line " + std::string(Common::EnumName(parameters.line)) + ")");
        } else {
            if (!battle || !battle->CreateUnit(caller, characterConfig, parameters.line, 0).first) break;
        }
        // Paid per unit: the affordability check covers one, so a larger spawn may empty the bar.
        caller->UseEnergy(static_cast<float>(_energyCost));
        ++made;
    }
    // With count 3 and a failure on the third, two units are paid for and this reports true. A
    // count of 0 or less never enters the loop and reports false.
    report(made > 0);
}

}  // namespace Quillmoor::Lanefall
