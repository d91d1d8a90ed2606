/*
 * Keeps the spawn points stocked with power-ups on a countdown and ticks whatever is in play. Init
 * copies the battle's controllers and subscribes to the mode start, which empties the list, loads
 * the timer and looks up the spawn points. Update then ticks the power-ups and, on the side that
 * spawns, runs the timer down into a spawn pass. The local pass and a peer's announcement end
 * alike: the new power-up joins the shared list, then the spawned event is raised. Until a mode
 * start has found the spawn points, both do nothing.
 */
#include "game/Gameplay/Controllers/PowerupsController.h"

#include <algorithm>
#include <exception>
#include <string>

#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Gameplay/Objects/Modes/ModeBase.h"
#include "game/Gameplay/Objects/Modes/PvpMode.h"
#include "game/Gameplay/Objects/Powerups/DamageCharacterPowerUp.h"
#include "game/Gameplay/Objects/Powerups/EnergyChargingBoostPowerUp.h"
#include "game/Gameplay/Objects/Powerups/HealCharacterPowerUp.h"
#include "game/Gameplay/Objects/Powerups/NoCooldownsPowerUp.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Quillmoor::Lanefall {

using Common::PowerUpType;

namespace {
// The class of a configured kind at a spawn point; none for a kind outside the four. A template
// that cannot be built is a content error: logged, and the point stays free.
std::shared_ptr<PowerUpBase> MakePowerUp(const BattleContextPtr& battle, int id, const PowerUpConfig& config, engine::Transform* point) {
    // Both failures give null, and callers skip on null. Only a throwing constructor is logged; a
    // kind without a class is passed over silently.
    try {
        switch (config.powerUpType) {
            case PowerUpType::HealCharacter: return std::make_shared<HealCharacterPowerUp>(battle, id, config, point);
            case PowerUpType::DamageCharacter: return std::make_shared<DamageCharacterPowerUp>(battle, id, config, point);
            case PowerUpType::EnergyChargingBoost: return std::make_shared<EnergyChargingBoostPowerUp>(battle, id, config, point);
            case PowerUpType::NoCooldowns: return std::make_shared<NoCooldownsPowerUp>(battle, id, config, point);
            default: return nullptr;
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("power-up not created: ") + e.what());
        return nullptr;
    }
}
}  // namespace

// Copies the pointers out of the battle context, so the context has to be filled in before this
// runs. Without a modes controller there is no subscription to mode starts.
void PowerupsController::Init() {
    _gameplayManager = _battle->gameplay;
    _modesController = _battle->modes;
    _playerController = _battle->players;
    if (_modesController)
        _modeStarted = _modesController->ModeStartedEvent().Subscribe([this](Common::MatchType type) { ModeStartedEventHandler(type); });
}

void PowerupsController::ModeStartedEventHandler(Common::MatchType) {
    // A mode that starts without a reset after the last one must not inherit its power-ups.
    for (auto powerUp : std::vector(_powerUpsInPlay)) powerUp->Dispose();
    _powerUpsInPlay.clear();
    auto config = _gameplayManager->GetGameConfig();
    // The first pass comes a full delay after the mode start, not at once: with a delay of 10 and
    // frames of 0.5, the twentieth running update brings the timer to 0 and spawns.
    _timerToRefreshPowerups = config ? static_cast<float>(config->refreshPowerupsDelay) : 0.0f;
    // Cleared before the search, so a scene without the root object does not keep the points of
    // the previous match.
    _parentOfPowerups.Reset();
    if (engine::GameObject* root = engine::World::Current().Find("[Powerups]"))
        _parentOfPowerups.Reset(root->transform()->Find("SpawnPoints"));
    if (!_parentOfPowerups) engine::Log::Warning(std::string("the battle scene has no ") + kSpawnPointsPath + ": no power-ups this match");
}

void PowerupsController::Update() {
    // These two checks also hold the countdown: while gameplay is stopped or the mode has not
    // started, power-ups are not ticked and the timer keeps its value.
    if (!_gameplayManager || !_gameplayManager->GamePlayStarted()) return;
    auto mode = _modesController ? _modesController->CurrentMode() : nullptr;
    if (!mode || !mode->ModeStarted()) return;

    // By index: an update may delete power-ups, so each one is held while it runs.
    for (std::size_t i = 0; i < _powerUpsInPlay.size(); ++i) {
        auto powerUp = _powerUpsInPlay[i];
        powerUp->Update();
    }

    // Online, only the network master spawns; the peer creates what it announces.
    Common::MatchType type = _modesController->CurrentModeType();
    // A match type other than these two still ticks its power-ups above but spawns none, and so
    // does a Pvp match without a player controller.
    bool spawns = type == Common::MatchType::Training ||
                  (type == Common::MatchType::Pvp && _playerController && _playerController->User().IsNetworkMaster);
    if (!spawns) return;

    _timerToRefreshPowerups -= _gameplayManager->DeltaTime();
    if (_timerToRefreshPowerups > 0) return;
    CheckAndGeneratePowerups();
    // The delay is read again after each pass, so a changed configuration counts from the next
    // wait. The overshoot is dropped: a timer of 0.25 after a frame of 0.5 stands at -0.25, and a
    // delay of 10 reloads it to 10, not 9.75.
    auto config = _gameplayManager->GetGameConfig();
    _timerToRefreshPowerups = config ? static_cast<float>(config->refreshPowerupsDelay) : 0.0f;
}

void PowerupsController::ResetAll() {
    // Walks a copy, because DeletePowerup erases from the list and a Dispose that leads there
    // would otherwise invalidate the loop.
    for (auto powerUp : std::vector(_powerUpsInPlay)) powerUp->Dispose();
    _powerUpsInPlay.clear();
    // A mode start empties the list but leaves this counter running; the restart at 0 happens
    // here.
    _nextFreePowerupId = 0;
    // Stops both ways of creating power-ups until the next mode start looks the points up again.
    _parentOfPowerups.Reset();
}

void PowerupsController::CheckAndGeneratePowerups() {
    auto config = _gameplayManager ? _gameplayManager->GetGameConfig() : nullptr;
    engine::Transform* parent = _parentOfPowerups.Get();
    // A configuration without power-ups has nothing to draw from.
    if (!config || config->powerups.empty() || !parent) return;
    bool pvp = _modesController && _modesController->CurrentModeType() == Common::MatchType::Pvp;
    auto& random = engine::World::Current().random();
    for (engine::Transform* point : GetEmptyChilds(parent)) {
        // One draw per free point, so the same record may come up at several points. The upper
        // bound has to be exclusive for the index to fit: four records need draws of 0 to 3.
        int index = random.Range(0, static_cast<int>(config->powerups.size()));
        const PowerUpConfig& chosen = config->powerups[static_cast<std::size_t>(index)];
        auto powerUp = MakePowerUp(_battle, _nextFreePowerupId, chosen, point);
        // A failed build uses up no id, so the next power-up made gets it, and the point is tried
        // again in a later pass.
        if (!powerUp) continue;
        ++_nextFreePowerupId;
        // The peer creates the same power-up from "CreatePowerUp".
        if (auto mode = pvp ? std::dynamic_pointer_cast<PvpMode>(_modesController->CurrentMode()) : nullptr)
            mode->CreatePowerUpNetworked(powerUp->Id(), chosen.powerUpType, point->GetSiblingIndex());
        else if (pvp)
            engine::Log::Warning("no room to send it to: CreatePowerUp " + std::to_string(powerUp->Id()) + " (" +
                                 std::string(Common::EnumName(chosen.powerUpType)) + ") at point " + std::to_string(point->GetSiblingIndex()));
        // Listed before the event is raised, so an observer that looks into PowerUpsInPlay already
        // finds it.
        _powerUpsInPlay.push_back(powerUp);
        _powerUpSpawnedEvent.Raise(powerUp.get());
    }
}

// The point is the child index the spawning side read with GetSiblingIndex, so both scenes need
// their spawn points in the same order. The id is used as announced, and the local counter does
// not move.
void PowerupsController::CreatePowerUp(int id, PowerUpType type, int point) {
    auto config = _gameplayManager ? _gameplayManager->GetGameConfig() : nullptr;
    engine::Transform* parent = _parentOfPowerups.Get();
    if (!config || !parent) return;
    // The announcement carries a kind, not a record, so the first local record of that kind
    // supplies the settings.
    auto found = std::find_if(config->powerups.begin(), config->powerups.end(), [type](const PowerUpConfig& c) { return c.powerUpType == type; });
    if (found == config->powerups.end()) return;
    // GetChild is reached only with an index the scene has: with five points, 0 to 4 pass, while
    // -1 and 5 are logged and dropped.
    if (point < 0 || point >= parent->childCount()) {
        engine::Log::Error("announced power-up " + std::to_string(id) + " names spawn point " + std::to_string(point) + ", which the scene does not have");
        return;
    }
    auto powerUp = MakePowerUp(_battle, id, *found, parent->GetChild(point));
    if (!powerUp) return;
    _powerUpsInPlay.push_back(powerUp);
    _powerUpSpawnedEvent.Raise(powerUp.get());
}

void PowerupsController::DeletePowerup(PowerUpBase* powerUp) {
    if (!powerUp) return;
    // Held until Dispose is done: the list may have had the last reference.
    std::shared_ptr<PowerUpBase> held;
    auto found = std::find_if(_powerUpsInPlay.begin(), _powerUpsInPlay.end(), [powerUp](const auto& p) { return p.get() == powerUp; });
    if (found != _powerUpsInPlay.end()) {
        held = *found;
        // Taken off the list before Dispose, so code that runs during Dispose no longer finds it
        // there. A power-up that was not listed is still disposed.
        _powerUpsInPlay.erase(found);
    }
    powerUp->Dispose();
}

std::vector<engine::Transform*> PowerupsController::GetEmptyChilds(engine::Transform* root) {
    std::vector<engine::Transform*> empty;
    if (!root) return empty;
    for (int i = 0; i < root->childCount(); ++i) {
        engine::Transform* child = root->GetChild(i);
        // A power-up deleted this frame is still attached until the frame ends; its point is free.
        bool occupied = false;
        // Stops at the first live child. With one child being destroyed and one alive, j = 0
        // leaves the point free and j = 1 marks it occupied.
        for (int j = 0; j < child->childCount() && !occupied; ++j) occupied = !child->GetChild(j)->gameObject()->IsDestroying();
        if (!occupied) empty.push_back(child);
    }
    return empty;
}

}  // namespace Quillmoor::Lanefall
