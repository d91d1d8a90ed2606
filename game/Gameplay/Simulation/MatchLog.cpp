/*
 * Turns the battle's events into JSON lines and keeps the figures that Summary() reports. The
 * constructor's handlers update the per-match members and hand their fields to Write(), which adds
 * the common ones, stores the line and sends it to the stream if there is one. The state follows
 * the match: registration resets it, the mode's start captures the mode, the first player's id and
 * the temples, the match's start fixes the clock, and the end freezes the results before the mode
 * is let go.
 */
#include "game/Gameplay/Simulation/MatchLog.h"

#include <cmath>

#include "game/App.h"
#include "game/Gameplay/Controllers/AIController.h"
#include "game/Gameplay/Controllers/BattleController.h"
#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Gameplay/Controllers/PowerupsController.h"
#include "game/Gameplay/Objects/Characters/AIGameUnits/AIUnit.h"
#include "game/Gameplay/Objects/Powerups/PowerUpBase.h"
#include "game/Gameplay/Objects/UnitSkills/UnitSkillBase.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Model/CharacterInfoConfig.h"
#include "game/Model/PowerUpConfig.h"
#include "game/Model/SpellInfoConfig.h"
#include "game/Model/UnitSkillConfig.h"
#include "game/Settings/EnumNames.h"
#include "engine/core/World.h"

namespace Quillmoor::Lanefall {

namespace {
IGameplayManager& Gameplay() { return App::Get<IGameplayManager>(); }
std::shared_ptr<ModeBase> CurrentMode() { return Gameplay().GetController<ModesController>()->CurrentMode(); }
}  // namespace

// The controllers are used without a null check, so CanAttach() must have returned true first. The
// stream is only borrowed and has to outlive the log.
MatchLog::MatchLog(std::ostream* out) : _out(out) {
    auto& gameplay = Gameplay();
    auto* battle = gameplay.GetController<BattleController>();
    auto* modes = gameplay.GetController<ModesController>();
    auto* units = gameplay.GetController<AIController>();
    auto* powerups = gameplay.GetController<PowerupsController>();

    // StartMatch() has to come first: it empties _pendingRegistration and sets _online, which
    // WriteRegistered() reads.
    _subscriptions.push_back(battle->MatchRegisteredEvent().Subscribe([this](std::shared_ptr<Match> match) {
        StartMatch();
        // An online match learns its id from the API server later: its line waits for the id,
        // which both sides have before the battle starts.
        if (match->MatchType == Common::MatchType::Pvp) _pendingRegistration = match;
        else WriteRegistered(*match);
    }));
    // The first player's id must be set before WatchTemples(), which sorts the temples into sides
    // by it.
    _subscriptions.push_back(modes->ModeStartedEvent().Subscribe([this](Common::MatchType) {
        _mode = CurrentMode();
        if (_mode && _mode->FirstPlayer()) _firstPlayerId = _mode->FirstPlayer()->Id;
        WatchTemples();
    }));
    _subscriptions.push_back(battle->MatchStartedEvent().Subscribe([this](std::shared_ptr<Match>) {
        // The held registration goes out while _matchStarted is still false, so it precedes
        // "matchStarted" and has no match time. Setting the flag before Write() then gives
        // "matchStarted" a match time of 0.
        WritePendingRegistration();
        _clockAtStart = _mode ? _mode->MatchTime() : 0;
        _matchStarted = true;
        Write("matchStarted");
    }));
    _subscriptions.push_back(modes->WaveSpawnedEvent().Subscribe([this] { Write("wave"); }));
    _subscriptions.push_back(battle->UnitCreatedEvent().Subscribe([this](AIUnit* unit, Player* owner, Common::Direction line) {
        int serial = _nextSerial++;
        // Dead units stay in the map, so this assigns rather than inserts: a new unit at a dead
        // one's address gets the new serial.
        _serials[unit] = serial;
        std::string side = SideOf(owner);
        ++_unitsSpawned[side == "first" ? 0 : 1];
        nlohmann::ordered_json fields{{"side", side}, {"unitId", serial}, {"character", unit->GetCharacterInfoConfig().id},
                                      {"line", std::string(Common::EnumName(line))}};
        // Online units carry ids that both devices share.
        if (_online) fields["id"] = unit->Id();
        Write("unitSpawned", std::move(fields));
    }));
    _subscriptions.push_back(units->UnitDiedEvent().Subscribe([this](AIUnit* unit) {
        Write("unitDied", {{"side", SideOf(unit->Owner().get())}, {"unitId", SerialOf(unit)}, {"character", unit->GetCharacterInfoConfig().id}});
    }));
    _subscriptions.push_back(units->SpecialSkillUsedEvent().Subscribe([this](AIUnit* unit, UnitSkillBase* skill) {
        Write("specialSkillUsed", {{"side", SideOf(unit->Owner().get())}, {"unitId", SerialOf(unit)}, {"unitSkill", skill->Id()},
                                   {"spellType", std::string(Common::EnumName(skill->GetSpellInfoConfig().spellType))}});
    }));
    _subscriptions.push_back(powerups->PowerUpSpawnedEvent().Subscribe([this](PowerUpBase* powerUp) {
        Write("powerUpSpawned", {{"powerUpId", powerUp->Id()}, {"type", std::string(Common::EnumName(powerUp->Config().powerUpType))}});
    }));
    _subscriptions.push_back(powerups->PowerUpUsedEvent().Subscribe([this](PowerUpBase* powerUp, Player* caller) {
        Write("powerUpUsed", {{"powerUpId", powerUp->Id()}, {"type", std::string(Common::EnumName(powerUp->Config().powerUpType))},
                              {"side", SideOf(caller)}});
    }));
    _subscriptions.push_back(battle->MatchEndedEvent().Subscribe([this](std::shared_ptr<Match> match) {
        WritePendingRegistration();
        // Frozen while the mode's clock can still be read; once _mode is released, MatchSeconds()
        // returns this value.
        _matchSeconds = MatchSeconds();
        _winner = match->PlayerWon;
        _endType = std::string(Common::EnumName(match->EndType));
        if (_mode) {
            // Read again at the end because the hit handler skips rising health: a temple hit down
            // to 60 and then restored to 70 is reported with 70.
            if (_mode->FirstTemple()) _templeHealth[0] = _mode->FirstTemple()->Health().Value();
            if (_mode->SecondTemple()) _templeHealth[1] = _mode->SecondTemple()->Health().Value();
        }
        Write("matchEnded", {{"winner", _winner}, {"endType", _endType}});
        // Set only after the line is written, since Write() leaves out the match time once the
        // match has ended.
        _matchEnded = true;
        StopWatchingTemples();
        _mode.reset();
    }));
}

MatchLog::~MatchLog() = default;

bool MatchLog::CanAttach() {
    if (!App::HasInstance()) return false;
    auto& gameplay = Gameplay();
    return gameplay.GetController<BattleController>() && gameplay.GetController<ModesController>() &&
           gameplay.GetController<AIController>() && gameplay.GetController<PowerupsController>();
}

void MatchLog::StartMatch() {
    StopWatchingTemples();
    _mode.reset();
    _firstPlayerId.clear();
    _serials.clear();
    _nextSerial = 0;
    _unitsSpawned[0] = _unitsSpawned[1] = 0;
    _templeHealth[0] = _templeHealth[1] = 0;
    _matchStarted = _matchEnded = false;
    _online = Gameplay().GetController<ModesController>()->CurrentModeType() == Common::MatchType::Pvp;
    _pendingRegistration.reset();
    _clockAtStart = 0;
    _matchSeconds = 0;
    _winner.clear();
    _endType = "Undefined";
}

void MatchLog::WriteRegistered(const Match& match) {
    nlohmann::ordered_json players = nlohmann::ordered_json::array();
    for (const User& user : match.UsersInMatch) players.push_back(user.Id);
    nlohmann::ordered_json fields{{"mode", std::string(Common::EnumName(match.MatchType))}, {"players", players}};
    if (_online) fields["matchId"] = match.Id;
    Write("matchRegistered", std::move(fields));
}

void MatchLog::WritePendingRegistration() {
    // Moving the pointer out empties the member, so of the two calls, at the start and at the end
    // of a match, at most one writes the line.
    if (auto match = std::move(_pendingRegistration)) WriteRegistered(*match);
    _pendingRegistration.reset();
}

void MatchLog::StopWatchingTemples() { _templeSubscriptions.clear(); }

void MatchLog::WatchTemples() {
    StopWatchingTemples();
    if (!_mode) return;
    for (auto temple : {_mode->FirstTemple(), _mode->SecondTemple()}) {
        if (!temple) continue;
        std::string side = SideOf(temple->Owner().get());
        _templeHealth[side == "first" ? 0 : 1] = temple->Health().Value();
        _templeSubscriptions.push_back(temple->Health().ValueChangedEvent().Subscribe([this, side](int previous, int current) {
            // Only losses count: 100 to 80 logs damage 20 and health 80, while a rise is ignored.
            if (current >= previous) return;
            _templeHealth[side == "first" ? 0 : 1] = current;
            Write("templeHit", {{"side", side}, {"damage", previous - current}, {"health", current}});
        }));
    }
}

void MatchLog::Write(const char* event, nlohmann::ordered_json fields) {
    nlohmann::ordered_json line;
    line["frame"] = engine::World::Current().time().frameCount();
    line["event"] = event;
    if (_matchStarted && !_matchEnded) line["matchTime"] = MatchSeconds();
    // ordered_json keeps insertion order, so the frame and the event lead each line; a field with
    // the name of a common one would overwrite its value.
    for (auto& [key, value] : fields.items()) line[key] = value;
    _lines.push_back(line.dump());
    // Flushed line by line, so a run that stops abruptly leaves the earlier lines in the stream.
    if (_out) *_out << _lines.back() << '\n' << std::flush;
}

std::string MatchLog::SideOf(const Player* player) const { return player && player->Id == _firstPlayerId ? "first" : "second"; }

// -1 marks a unit whose creation was not logged in this match.
int MatchLog::SerialOf(const AIUnit* unit) const {
    auto found = _serials.find(unit);
    return found == _serials.end() ? -1 : found->second;
}

// The mode's clock counts down, so the time played is the start value minus the current one: 180
// at the start and 172.5 now give 7.5. Before the start the result is the 0 set by StartMatch(),
// after the end the stored length.
double MatchLog::MatchSeconds() const {
    if (!_mode || !_matchStarted) return _matchSeconds;
    // Rounded to the millisecond, so float noise never reaches the log.
    return std::round((_clockAtStart - _mode->MatchTime()) * 1000.0) / 1000.0;
}

// An empty winner and "-1" both give the side "none"; any other id that is not the first player's
// gives "second".
nlohmann::ordered_json MatchLog::Summary() const {
    std::string winnerSide = "none";
    if (!_winner.empty() && _winner != "-1") winnerSide = _winner == _firstPlayerId ? "first" : "second";
    return {{"winner", _winner},
            {"winnerSide", winnerSide},
            {"endType", _endType},
            {"matchSeconds", _matchSeconds},
            {"unitsSpawned", {{"first", _unitsSpawned[0]}, {"second", _unitsSpawned[1]}}},
            {"templeHealth", {{"first", _templeHealth[0]}, {"second", _templeHealth[1]}}}};
}

}  // namespace Quillmoor::Lanefall
