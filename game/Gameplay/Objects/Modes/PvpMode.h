// A match against another person online. It finds the opponent through a matchmaker, shares the
// match id and both sides' readiness as room parameters, offers the battle one call to send a sync
// event, and applies what arrives from the room (SyncEventApplier). Both devices run the same
// battle; the room server only relays, in one order for both.
//
// Who says what, so that every change happens exactly once on each device: a side's own units are
// created, and their hits, special skills and transforms reported, by the device that owns them,
// and they take effect when the room relays them back (target All); power-ups are made by the
// network master alone; a touched power-up is asked for through the room and the first use the
// room relays is the one both devices apply.
#pragma once
#include <memory>
#include <string>

#include "game/Gameplay/Objects/Modes/ModeBase.h"
#include "game/Networking/Matchmaker.h"
#include "game/Networking/SyncEventApplier.h"
#include "game/Settings/Constants.h"

namespace Quillmoor::Lanefall {

struct CharacterInfoConfig;

class PvpMode : public ModeBase {
public:
    // Starts the search at once. `searchTimeout` is the seconds a room has to fill.
    PvpMode(BattleContextPtr battle, ::Quillmoor::Networking::SocketIONetwork& network,
            float searchTimeout = Constants::TimeToCloseEmptyRoom);
    ~PvpMode() override;

    void Update() override;
    void Dispose() override;
    // A forced end (cancel, lost connection) leaves the room.
    void EndMode(bool force) override;

    void FindMatch();
    void CancelMatching();
    // "CreateUnit" to All; `wave` units carry no special skills on either device.
    void CreateUnitNetworked(const std::string& ownerId, const CharacterInfoConfig& config, Common::Direction direction, int unitId,
                             bool wave = false);
    // "CreatePowerUp" to Others (the master made it locally already).
    void CreatePowerUpNetworked(int powerUp, Common::PowerUpType type, int point);
    // Asks the room for the local player's use of a power-up.
    void UsePowerUpNetworked(int powerUp);
    template <class T> void SendEvent(const T& data, Common::NetworkEvent eventType, ::Quillmoor::Networking::EventTargetType target) {
        if (auto* lobby = _matchmaker ? _matchmaker->GetLobby() : nullptr) lobby->SendSyncDataEvent(data, std::string(Common::EnumName(eventType)), target);
    }

    Networking::Matchmaker* GetMatchmaker() const { return _matchmaker.get(); }
    // The opponent's connection dropped and it has not come back yet.
    bool OpponentReconnecting() const { return _opponentReconnecting; }
    // This side has told the room that its battle scene is ready.
    bool ReadySent() const { return _readySent; }
    // The player whose network id is `networkId`; null when neither is.
    std::shared_ptr<Player> GetPlayerByNetworkId(int networkId) const;
    // The player whose id is exactly `id`; null when neither is.
    std::shared_ptr<Player> FindPlayer(const std::string& id) const;

    // The first unit id of the first side: 0 and 1 are the temples'.
    static constexpr int kFirstUnitId = 2;

protected:
    void SceneWasLoadedEventHandler(const std::string& scene) override;
    void LoadLevel() override;
    void CheckForAutomaticBattleActions() override;
    virtual void GameEventReceivedEventHandler(const ::Quillmoor::Networking::GameEvent& gameEvent);
    void MatchNotFoundEventHandler();
    void RegisterMatchSuccessEventHandler();
    void RoomParametersUpdatedEventHandler();

private:
    void SendReadyWhenPossible();
    void ConnectionLostEventHandler();

    std::unique_ptr<Networking::Matchmaker> _matchmaker;
    Networking::SyncEventApplier _applier;
    std::vector<engine::Subscription> _subscriptions;
    bool _readySent = false;
    bool _opponentReconnecting = false;
    bool _disposed = false;
};

}  // namespace Quillmoor::Lanefall
