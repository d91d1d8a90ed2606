/*
 * Turns sync events received from the room into changes of the local battle. Apply picks a handler
 * by the event's name; the handler reads the payload, looks up what it refers to in the battle and
 * then calls the same controllers and objects that hold the local state. A failed check throws
 * Rejected, and Apply turns that into a log line and false, so the handlers need no error results
 * of their own. Nothing is queued for later: an event that names a unit not yet made here is
 * dropped for good. Nothing is rolled back either, so new checks belong before the first change.
 */
#include "game/Networking/SyncEventApplier.h"

#include <stdexcept>

#include "game/Gameplay/Controllers/BattleController.h"
#include "game/Gameplay/Controllers/CombatController.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Gameplay/Controllers/PowerupsController.h"
#include "game/Gameplay/Controllers/SkillsController.h"
#include "game/Gameplay/Objects/Characters/AIGameUnits/AIUnit.h"
#include "game/Gameplay/Objects/IIdentifiableObject.h"
#include "game/Gameplay/Objects/Modes/PvpMode.h"
#include "game/Gameplay/Objects/Powerups/PowerUpBase.h"
#include "game/Gameplay/Objects/Stats/IntableStat.h"
#include "game/Gameplay/Objects/UnitSkills/UnitSkillBase.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Model/CharacterInfoConfig.h"
#include "game/Settings/EnumNames.h"
#include "protocol/room/CreatePowerUpSyncData.h"
#include "protocol/room/CreateUnitSyncData.h"
#include "protocol/room/DamageTargetSyncData.h"
#include "protocol/room/NetworkVector3.h"
#include "protocol/room/PowerUpUsedData.h"
#include "protocol/room/SyncData.h"
#include "protocol/room/SyncTransformUnitSyncData.h"
#include "protocol/room/UnitSkillUsedData.h"
#include "engine/core/Log.h"

namespace Quillmoor::Lanefall::Networking {

namespace Net = ::Quillmoor::Networking;
using Common::NetworkEvent;

namespace {
// Why an event is dropped; the one log line says it.
struct Rejected : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Unwraps the battle data from its SyncData envelope. UsePowerup reads its envelope directly,
// because it also needs the sender's playerId.
template <class T> const T& Payload(const Net::GameEvent& gameEvent) {
    return gameEvent.GetGameData<Net::SyncData<T>>(Net::SerializationToolType::BasicJson).data;
}

// Names travel as text. A name the enum lacks throws, and the second argument words the log:
// "event kind" with an unknown Foo gives "unknown event kind 'Foo'".
template <class E> E Named(const std::string& text, const char* what) {
    auto value = Common::EnumFromName<E>(text);
    if (!value) throw Rejected(std::string("unknown ") + what + " '" + text + "'");
    return *value;
}
}  // namespace

// The kind is looked up inside the try, so an unknown name ends the same way as a failed check in
// a handler. Other standard exceptions from the calls below are caught here too and do not reach
// the caller.
bool SyncEventApplier::Apply(const Net::GameEvent& gameEvent) {
    try {
        switch (Named<NetworkEvent>(gameEvent.dataType, "event kind")) {
            case NetworkEvent::CreateUnit: CreateUnit(gameEvent); break;
            case NetworkEvent::CreatePowerUp: CreatePowerUp(gameEvent); break;
            case NetworkEvent::DamageTarget: DamageTarget(gameEvent); break;
            case NetworkEvent::SyncUnitTransform: SyncUnitTransform(gameEvent); break;
            case NetworkEvent::UseUnitSkill: UseUnitSkill(gameEvent); break;
            case NetworkEvent::UsePowerup: UsePowerup(gameEvent); break;
        }
        return true;
    } catch (const std::exception& e) {
        engine::Log::Warning("sync event " + gameEvent.dataType + " ignored: " + e.what());
        return false;
    }
}

// Goes through the registered objects in order and passes over those without an id. The result
// shares ownership, so the object stays alive while a handler works on it. It may be of any kind;
// callers that need a unit cast it and reject a failed cast.
std::shared_ptr<IObject> SyncEventApplier::FindObject(int id) const {
    for (const auto& object : _battle->battle->RegisteredObjects()) {
        auto* identifiable = dynamic_cast<IIdentifiableObject*>(object.get());
        if (identifiable && identifiable->Id() == id) return object;
    }
    return nullptr;
}

void SyncEventApplier::CreateUnit(const Net::GameEvent& gameEvent) {
    const auto& data = Payload<CreateUnitSyncData>(gameEvent);
    if (!_mode.ModeStarted()) throw Rejected("the battle is not set up yet");
    auto owner = _mode.FindPlayer(data.playerId);
    if (!owner) throw Rejected("no player '" + data.playerId + "' in the match");
    auto config = _battle->gameplay->GetGameConfig();
    const CharacterInfoConfig* character = config ? config->GetCharacterConfigById(data.characterConfig) : nullptr;
    if (!character) throw Rejected("no character " + std::to_string(data.characterConfig));
    auto line = Named<Common::Direction>(data.direction, "line");
    // Ids below kFirstUnitId are refused even when nothing holds them, and the search covers all
    // registered objects with an id, not only units.
    if (data.unitId < PvpMode::kFirstUnitId || FindObject(data.unitId)) throw Rejected("unit id " + std::to_string(data.unitId) + " is taken");
    // Points at the character inside the config but shares ownership of the whole config, so the
    // record stays valid for as long as the unit keeps it.
    std::shared_ptr<const CharacterInfoConfig> record(config, character);
    if (data.wave) {
        // The same copy the sender's own wave would make: no special skills on either device.
        auto clone = std::make_shared<CharacterInfoConfig>(character->Clone());
        // The copy gets a new empty list in place of the old pointer, so the config's own record
        // keeps its skills for units made outside a wave.
        clone->unitSpecialSkillsIds = std::make_shared<const std::vector<int>>();
        record = std::move(clone);
    }
    if (!_battle->battle->CreateUnit(owner, record, line, data.unitId).first) throw Rejected("the unit could not be made");
}

void SyncEventApplier::CreatePowerUp(const Net::GameEvent& gameEvent) {
    const auto& data = Payload<CreatePowerUpSyncData>(gameEvent);
    // The master made its own power-ups already.
    if (_battle->players->User().IsNetworkMaster) throw Rejected("power-ups are made by this device");
    auto type = Named<Common::PowerUpType>(data.type, "power-up type");
    // A repeated event with the same id must not put a second power-up into play.
    for (const auto& powerUp : _battle->powerups->PowerUpsInPlay())
        if (powerUp->Id() == data.id) throw Rejected("power-up " + std::to_string(data.id) + " is in play already");
    // The call's result is not used, so the count tells whether it worked: 2 in play before and
    // still 2 after means nothing was made, and the event is reported as dropped.
    std::size_t before = _battle->powerups->PowerUpsInPlay().size();
    _battle->powerups->CreatePowerUp(data.id, type, data.point);
    if (_battle->powerups->PowerUpsInPlay().size() == before) throw Rejected("no power-up at point " + std::to_string(data.point));
}

void SyncEventApplier::DamageTarget(const Net::GameEvent& gameEvent) {
    const auto& data = Payload<DamageTargetSyncData>(gameEvent);
    // The attacker must be a unit, while the target may be any registered object with that id.
    auto attacker = std::dynamic_pointer_cast<AIUnit>(FindObject(data.attackerId));
    if (!attacker) throw Rejected("no unit " + std::to_string(data.attackerId) + " to attack");
    auto attacked = FindObject(data.attackedId);
    if (!attacked) throw Rejected("no object " + std::to_string(data.attackedId) + " to hit");
    // Both ends are allowed: 0 and kMaxDamage pass, -1 is rejected before any damage is done.
    if (data.modificator < 0 || data.modificator > CombatController::kMaxDamage)
        throw Rejected("modifier " + std::to_string(data.modificator) + " is out of range");
    IntableStat modificator(data.modificator, data.modificator);
    _battle->combat->DoDamage(attacker.get(), attacked.get(), &modificator, true);
}

// The waypoint and the position are handed over together in one call. When the unit is not in the
// battle the update is dropped, not kept for a unit made later.
void SyncEventApplier::SyncUnitTransform(const Net::GameEvent& gameEvent) {
    const auto& data = Payload<SyncTransformUnitSyncData<Net::NetworkVector3Float>>(gameEvent);
    auto unit = std::dynamic_pointer_cast<AIUnit>(FindObject(data.unitId));
    if (!unit) throw Rejected("no unit " + std::to_string(data.unitId));
    unit->RefreshPositionAndWaypointNetworked(data.waypointId, static_cast<engine::Vector3>(data.position));
}

void SyncEventApplier::UseUnitSkill(const Net::GameEvent& gameEvent) {
    const auto& data = Payload<UnitSkillUsedData>(gameEvent);
    std::shared_ptr<UnitSkillBase> skill;
    for (const auto& registered : _battle->skills->RegisteredUnitSkills())
        if (registered && registered->NetworkedId == data.skillId) {
            skill = registered;
            break;
        }
    if (!skill) throw Rejected("no unit skill " + std::to_string(data.skillId));
    UnitSkillTargets targets;
    // The skill must exist, but a missing target is only skipped: for targets 900 and 901 with 901
    // gone, the skill runs on 900 alone. If none are found it still runs, with an empty list.
    for (int id : data.targets)
        if (auto target = FindObject(id)) targets.push_back(std::move(target));
    skill->DoSkill(targets, {}, true);
}

void SyncEventApplier::UsePowerup(const Net::GameEvent& gameEvent) {
    const auto& sync = gameEvent.GetGameData<Net::SyncTargetData<PowerUpUsedData>>(Net::SerializationToolType::BasicJson);
    // The user is found by the network id in the envelope, not by a user id as in CreateUnit.
    auto caller = _mode.GetPlayerByNetworkId(sync.playerId);
    if (!caller) throw Rejected("no player with seat " + std::to_string(sync.playerId));
    for (const auto& powerUp : _battle->powerups->PowerUpsInPlay()) {
        if (powerUp->Id() != sync.data.powerUpId) continue;
        // Both may have touched it: the first use the room relayed is the one that counts.
        if (powerUp->IsUsed()) throw Rejected("power-up " + std::to_string(sync.data.powerUpId) + " is used already");
        // The loop variable only refers to the list's entry. This copy keeps the power-up alive if
        // its action takes it out of the list, and the return right after avoids going on through
        // a changed list.
        auto held = powerUp;
        held->Action(caller);
        return;
    }
    throw Rejected("no power-up " + std::to_string(sync.data.powerUpId) + " in play");
}

}  // namespace Quillmoor::Lanefall::Networking
