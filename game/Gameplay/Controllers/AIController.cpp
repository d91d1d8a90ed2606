/*
 * Makes units from their configuration and keeps the list of those in play, which drives their
 * updates. CreateAIUnit lists a unit only once it is complete, Update runs the listed units while
 * gameplay is on, and DisposeUnit or ResetAll takes them out again. The list shares ownership, so
 * a unit may outlive its entry while someone else holds it.
 */
#include "game/Gameplay/Controllers/AIController.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Transform.h"
#include "game/Gameplay/Objects/Characters/AIGameUnits/MiliAIUnit.h"
#include "game/Gameplay/Objects/Characters/AIGameUnits/RangeAIUnit.h"
#include "game/Gameplay/Objects/Characters/AIGameUnits/RangeUniversalAIUnit.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Model/CharacterInfoConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Quillmoor::Lanefall {

namespace {

std::shared_ptr<AIUnit> MakeUnit(const BattleContextPtr& battle, const std::shared_ptr<Player>& owner, const std::shared_ptr<const CharacterInfoConfig>& config,
                                 engine::Vector3 position) {
    switch (config->characterType) {
        case Common::CharacterType::Range: return std::make_shared<RangeAIUnit>(battle, config, owner, position);
        case Common::CharacterType::RangeUniversal: return std::make_shared<RangeUniversalAIUnit>(battle, config, owner, position);
        case Common::CharacterType::Mili: return std::make_shared<MiliAIUnit>(battle, config, owner, position);
    }
    // Reached when the configuration holds a value outside the known types; CreateAIUnit turns the
    // null into a warning.
    return nullptr;
}

}  // namespace

void AIController::Init() {
    // Update does nothing until this pointer is set.
    _gameplayManager = _battle->gameplay;
    _aiUnitsInPlay.clear();
}

void AIController::Update() {
    if (!_gameplayManager || !_gameplayManager->GamePlayStarted()) return;
    // By index: an update may add units (a spawn) or take some out (a removal); the copy keeps the
    // unit alive through its own update.
    for (std::size_t i = 0; i < _aiUnitsInPlay.size(); ++i) {
        // The size is read again at each step: with three units listed, one spawned by the unit at
        // index 1 lands at index 3 and is updated in this same pass.
        std::shared_ptr<AIUnit> unit = _aiUnitsInPlay[i];
        unit->Update();
    }
}

void AIController::ResetAll() {
    // Out of play before being disposed, so that nothing a unit does on its way out finds it listed.
    auto units = std::move(_aiUnitsInPlay);
    // A moved-from vector is valid but its content is unspecified; clearing it makes the list
    // certainly empty.
    _aiUnitsInPlay.clear();
    for (auto& unit : units) unit->Dispose();
}

std::shared_ptr<AIUnit> AIController::CreateAIUnit(const std::shared_ptr<Player>& owner, const std::shared_ptr<const CharacterInfoConfig>& config,
                                                   engine::Transform* spawnPoint) {
    if (!owner || !config || !spawnPoint) {
        engine::Log::Error("a unit needs its owner, its configuration and a spawn point");
        return nullptr;
    }
    std::shared_ptr<AIUnit> unit;
    try {
        unit = MakeUnit(_battle, owner, config, spawnPoint->position());
        if (!unit) {
            engine::Log::Warning("character " + std::to_string(config->id) + " has no known character type; no unit is made");
            return nullptr;
        }
        // Skills come before listing, so a unit whose skills fail to load never enters play. Only
        // runtime_error is caught below: a logic_error, such as the one for a missing battle
        // context, goes on to the caller.
        unit->CreateSkills();
    } catch (const std::runtime_error& error) {
        // Missing content: the match goes on without this unit.
        engine::Log::Error("the unit of character " + std::to_string(config->id) + " could not be made: " + error.what());
        return nullptr;
    }
    // A spawn point without children gives the unit null waypoints.
    unit->SetWaypoints(spawnPoint->childCount() > 0 ? spawnPoint->GetChild(0) : nullptr);
    _aiUnitsInPlay.push_back(unit);
    return unit;
}

// Finds the unit by address and drops only this list's reference. It does not call the unit's
// Dispose, which is left to the caller.
bool AIController::DisposeUnit(const AIUnit* unit) {
    auto it = std::find_if(_aiUnitsInPlay.begin(), _aiUnitsInPlay.end(), [unit](const std::shared_ptr<AIUnit>& entry) { return entry.get() == unit; });
    if (it == _aiUnitsInPlay.end()) return false;
    _aiUnitsInPlay.erase(it);
    return true;
}

}  // namespace Quillmoor::Lanefall
