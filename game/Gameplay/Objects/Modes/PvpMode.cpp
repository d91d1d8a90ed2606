/*
 * Joins an online match together from three sources that can report in varying order: match
 * registration, room parameters and the scene load. Each handler works on the current match and
 * the lobby, gives up quietly when either is absent, and tries again to announce this side's
 * readiness, which goes out once. During battle, local actions leave as sync events through the
 * lobby, while arriving ones pass a type check and go to the applier. Dispose cuts the
 * subscriptions before the matchmaker is torn down.
 */
#include "game/Gameplay/Objects/Modes/PvpMode.h"

#include <cmath>

#include "game/App.h"
#include "game/Gameplay/Controllers/BattleController.h"
#include "game/Gameplay/Controllers/CameraController.h"
#include "game/Gameplay/Controllers/LevelController.h"
#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Managers/Interfaces/IAppStateManager.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/IScenesManager.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/Model/CharacterInfoConfig.h"
#include "game/UI/Popup/ConnectionLostNotice.h"
#include "game/UI/Popup/PopupKinds.h"
#include "protocol/room/CreatePowerUpSyncData.h"
#include "protocol/room/CreateUnitSyncData.h"
#include "protocol/room/PowerUpUsedData.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Quillmoor::Lanefall {

namespace Net = ::Quillmoor::Networking;
using Common::NetworkEvent;

namespace {
constexpr const char* kMatchIdKey = "MatchId";
// Seat 1 gives the key PlayerReady_1. The value stored under it is the user's id, not a flag.
std::string ReadyKey(int networkId) { return "PlayerReady_" + std::to_string(networkId); }
// Null when no App instance exists, so the mode can run without popups; callers check the pointer.
IUIManager* UI() { return App::HasInstance() ? &App::Get<IUIManager>() : nullptr; }
}  // namespace

PvpMode::PvpMode(BattleContextPtr battle, Net::SocketIONetwork& network, float searchTimeout)
    : ModeBase(std::move(battle)), _applier(*this, _battle) {
    // The parameter was moved into the base class, so the constructor has to use _battle from here
    // on.
    auto config = _battle->gameplay->GetGameConfig();
    _type = Common::MatchType::Pvp;
    _matchTime = config ? static_cast<float>(config->pvpModeMatchTime) : 0.0f;
    _matchmaker = std::make_unique<Networking::Matchmaker>(network, _battle, searchTimeout);
    // Handlers are attached before FindMatch is called at the end, so an event raised during that
    // call is already heard.
    _subscriptions.push_back(_matchmaker->MatchNotFoundEvent.Subscribe([this] { MatchNotFoundEventHandler(); }));
    _subscriptions.push_back(_matchmaker->RoomParametersUpdatedEvent.Subscribe([this] { RoomParametersUpdatedEventHandler(); }));
    _subscriptions.push_back(_matchmaker->GameEventReceivedEvent.Subscribe([this](const Net::GameEvent& e) { GameEventReceivedEventHandler(e); }));
    _subscriptions.push_back(_matchmaker->ConnectionLostEvent.Subscribe([this] { ConnectionLostEventHandler(); }));
    _subscriptions.push_back(_matchmaker->OpponentConnectionEvent.Subscribe([this](bool back) {
        _opponentReconnecting = !back;
        engine::Log::Info(back ? "the opponent is back" : "the opponent's connection dropped: reconnecting");
    }));
    _subscriptions.push_back(_battle->players->RegisterMatchSuccessEvent().Subscribe([this] { RegisterMatchSuccessEventHandler(); }));
    _subscriptions.push_back(_battle->players->RegisterMatchFailedEvent().Subscribe([this](const std::string& error) {
        engine::Log::Warning("the online match could not be registered: " + error);
        // Neither player is named here: the unknown user id is passed with Canceled. Before
        // gameplay has started there is nothing to end, and only the warning is logged.
        if (_battle->gameplay->GamePlayStarted()) _battle->gameplay->EndGame(Constants::UnknownUserId, Common::MatchEndType::Canceled);
    }));
    FindMatch();
}

PvpMode::~PvpMode() = default;

void PvpMode::FindMatch() {
    if (auto* ui = UI()) ui->DrawPopup<FindOpponentPopup>();
    _matchmaker->FindMatch();
}

void PvpMode::CancelMatching() { _matchmaker->Cancel(); }

void PvpMode::Update() {
    ModeBase::Update();
    // Checked after the base update, so a match that ends or a mode that is disposed during that
    // update no longer drives the matchmaker.
    if (_battle->gameplay->GamePlayStarted() && !_disposed) _matchmaker->Update(_battle->world->time().deltaTime());
}

void PvpMode::Dispose() {
    if (_disposed) return;
    // Set before the teardown, so a nested call to Dispose returns at once.
    _disposed = true;
    ModeBase::Dispose();
    // Dropped before the matchmaker is disposed, so events raised by its teardown no longer reach
    // this mode's handlers.
    _subscriptions.clear();
    // The matchmaker object stays until the mode goes: its teardown may run inside its own calls.
    _matchmaker->Dispose();
}

void PvpMode::EndMode(bool force) {
    // An ordinary end stays in the room. The lobby can also be null, for example when the search
    // has not produced one.
    if (!force || _disposed) return;
    if (auto* lobby = _matchmaker->GetLobby()) lobby->LeaveRoom();
}

void PvpMode::LoadLevel() {
    if (auto* ui = UI()) ui->HidePopup<FindOpponentPopup>();
    const Level* level = _battle->level ? _battle->level->CurrentLevel() : nullptr;
    if (!level) {
        engine::Log::Error("no level to load: the game configuration lists no levels");
        return;
    }
    _battle->scenes->ChangeScene(level->name);
}

void PvpMode::SceneWasLoadedEventHandler(const std::string& scene) {
    ModeBase::SceneWasLoadedEventHandler(scene);
    auto match = _battle->battle->CurrentMatch();
    // The base call above creates the players and temples, and _modeStarted tells whether it did.
    // The lines below dereference temples, so they must stay behind this check.
    if (!_battle->gameplay->GamePlayStarted() || !match || !match->Started || !_modeStarted) return;
    // Ids are handed out by post-increment, so a counter of 2 makes the first unit 2, clear of
    // temples 0 and 1. The counter is only raised, never lowered.
    if (_firstTemple->LastUsedIObjectId < kFirstUnitId) _firstTemple->LastUsedIObjectId = kFirstUnitId;
    if (auto* camera = _battle->camera) camera->SetPlayerCamera(*GetMainTemple());
    // Readiness that arrived while the scene was loading is kept and applied now.
    RoomParametersUpdatedEventHandler();
    SendReadyWhenPossible();
}

// Ready once the scene is up and the match id is known, so that both reports of the match reach
// the API server under its id.
void PvpMode::SendReadyWhenPossible() {
    auto match = _battle->battle->CurrentMatch();
    auto* lobby = _matchmaker->GetLobby();
    if (_readySent || !_modeStarted || !match || match->Id.empty() || !lobby) return;
    // Set before sending: a parameter update caused by the call below would come back into this
    // method and must not send again.
    _readySent = true;
    const User& local = _battle->players->User();
    lobby->SetRoomParameter(ReadyKey(local.NetworkId), local.Id);
}

void PvpMode::MatchNotFoundEventHandler() {
    if (auto* ui = UI()) ui->HidePopup<FindOpponentPopup>();
    // Only the matchmaker is disposed here; the mode keeps its own subscriptions until Dispose.
    _matchmaker->Dispose();
    if (App::HasInstance()) App::Get<IAppStateManager>().ChangeAppState(Common::AppState::Main);
}

void PvpMode::RegisterMatchSuccessEventHandler() {
    auto match = _battle->battle->CurrentMatch();
    auto* lobby = _matchmaker->GetLobby();
    if (!match || !lobby) return;
    // Publishes the id so that the other device can adopt it in RoomParametersUpdatedEventHandler.
    lobby->SetRoomParameter(kMatchIdKey, match->Id);
    SendReadyWhenPossible();
}

void PvpMode::RoomParametersUpdatedEventHandler() {
    auto* lobby = _matchmaker->GetLobby();
    auto match = _battle->battle->CurrentMatch();
    if (!lobby || !match) return;
    std::string value;
    // An empty value is skipped, so it cannot wipe an id that is already known.
    if (lobby->TryGetRoomParameter(kMatchIdKey, value) && !value.empty()) match->Id = value;
    // The seat only selects the key; the player is looked up by the value. PlayerReady_0 holding 8
    // readies the player with id 8. Before the scene is up no player is found and no warning is
    // logged, because the scene handler runs this again.
    for (int networkId : {0, 1}) {
        if (!lobby->TryGetRoomParameter(ReadyKey(networkId), value)) continue;
        // A map may come again without a key an earlier one had: readiness is never taken back.
        if (auto player = FindPlayer(value)) player->ReadyForMatch = true;
        else if (_modeStarted) engine::Log::Warning("room parameter " + ReadyKey(networkId) + " names no player of the match: ignored");
    }
    // The match id just taken over may be the last thing this side's readiness was waiting for.
    SendReadyWhenPossible();
}

void PvpMode::ConnectionLostEventHandler() {
    if (!_battle->gameplay->GamePlayStarted()) return;
    engine::Log::Warning("the room connection is lost: the match is called off");
    ConnectionLostNotice::Draw();
    // Null until the scene has created the players, hence the fallback to the unknown user id.
    auto opponent = GetOpponentPlayer();
    _battle->gameplay->EndGame(opponent ? opponent->Id : std::string(Constants::UnknownUserId), Common::MatchEndType::Canceled);
}

void PvpMode::GameEventReceivedEventHandler(const Net::GameEvent& gameEvent) {
    if (gameEvent.type != Net::GameplayEventType::SyncData) return;
    _applier.Apply(gameEvent);
}

// Each device sends its own side's wave; the units come to both when the room relays them.
void PvpMode::CheckForAutomaticBattleActions() {
    // The remainder must be exactly zero: 45.0 sends a wave, while 44.0 leaves 14.0 and 45.25
    // leaves 0.25, so neither does.
    if (std::fmod(_matchTime, 15.0f) != 0) return;
    auto temple = GetMainTemple();
    auto main = GetMainPlayer();
    if (!temple || !main) return;
    auto wave = WaveCharacters();
    // Raised when the wave is requested, before its units come back from the room.
    _battle->modes->WaveSpawnedEvent().Raise();
    const Common::Direction lines[] = {Common::Direction::Left, Common::Direction::Forward, Common::Direction::Right};
    // Every character goes down all three lines, so two characters make six messages. Ids are used
    // up on sending, which keeps them distinct before the room has relayed any unit.
    for (auto& character : wave)
        for (Common::Direction line : lines) CreateUnitNetworked(main->Id, *character, line, temple->LastUsedIObjectId++, true);
}

void PvpMode::CreateUnitNetworked(const std::string& ownerId, const CharacterInfoConfig& config, Common::Direction direction, int unitId,
                                  bool wave) {
    Networking::CreateUnitSyncData data;
    data.playerId = ownerId;
    data.characterConfig = config.id;
    data.direction = std::string(Common::EnumName(direction));
    data.unitId = unitId;
    // Only the character's id is sent, so the copy without special skills that WaveCharacters made
    // does not travel. This flag carries that difference to the receivers.
    data.wave = wave;
    SendEvent(data, NetworkEvent::CreateUnit, Net::EventTargetType::All);
}

void PvpMode::CreatePowerUpNetworked(int powerUp, Common::PowerUpType type, int point) {
    // The type travels as its enum name, so renaming an enumerator changes the message.
    SendEvent(Networking::CreatePowerUpSyncData{powerUp, std::string(Common::EnumName(type)), point}, NetworkEvent::CreatePowerUp,
              Net::EventTargetType::Others);
}

void PvpMode::UsePowerUpNetworked(int powerUp) {
    auto* lobby = _matchmaker->GetLobby();
    if (!lobby) return;
    // Sent to All with the caller's seat, so that both devices apply the first use the room relays.
    Net::SyncTargetData<Networking::PowerUpUsedData> data;
    data.target = Net::NameOf(Net::EventTargetType::All);
    data.data.powerUpId = powerUp;
    // The seat number, not the user id: a relayed use with playerId 0 belongs to whoever holds
    // seat 0.
    data.playerId = _battle->players->User().NetworkId;
    Net::ClientGameplayEvent<Net::SyncTargetData<Networking::PowerUpUsedData>> event;
    event.type = Net::GameplayEventType::SyncData;
    event.dataType = std::string(Common::EnumName(NetworkEvent::UsePowerup));
    event.data = data;
    lobby->Network().SendGameplayMessage(event);
}

// Unlike GetPlayerById, this has no fallback to the second side, so an unknown id from the room
// cannot ready the wrong player.
std::shared_ptr<Player> PvpMode::FindPlayer(const std::string& id) const {
    if (_firstPlayer && _firstPlayer->Id == id) return _firstPlayer;
    if (_secondPlayer && _secondPlayer->Id == id) return _secondPlayer;
    return nullptr;
}

// Resolves a seat number such as UsePowerUpNetworked sends; also null while the players do not
// exist yet.
std::shared_ptr<Player> PvpMode::GetPlayerByNetworkId(int networkId) const {
    if (_firstPlayer && _firstPlayer->User.NetworkId == networkId) return _firstPlayer;
    if (_secondPlayer && _secondPlayer->User.NetworkId == networkId) return _secondPlayer;
    return nullptr;
}

}  // namespace Quillmoor::Lanefall
