// The signed-in user and the server-backed calls of the account. For now it answers the game
// configuration from a local file (offline runs and tests: `--config`); the server calls, the
// session and the account operations arrive with the API client.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Core/IController.h"
#include "Model/GameConfig.h"
#include "Model/MatchRewardsData.h"
#include "Model/User.h"
#include "engine/core/Event.h"

namespace Quillmoor::Lanefall {

class PlayerController : public IController {
public:
    void Init() override;
    void Update() override;
    void Dispose() override {}
    void ResetAll() override {}

    engine::Event<std::shared_ptr<const GameConfig>>& GetGameConfigSuccessEvent() { return _getGameConfigSuccessEvent; }
    engine::Event<std::string>& GetGameConfigFailedEvent() { return _getGameConfigFailedEvent; }
    engine::Event<MatchRewardsData>& GetMatchRewardsSuccessEvent() { return _getMatchRewardsSuccessEvent; }
    engine::Event<std::string>& GetMatchRewardsFailedEvent() { return _getMatchRewardsFailedEvent; }
    const Quillmoor::Lanefall::User& User() const { return _user; }

    // Asks for the game configuration; the answer arrives as an event on a later frame.
    void GetGameConfig();
    // Reloads the user's profile from the server.
    void GetUserData();

    // A configuration file answered instead of the server (set before the app starts).
    static void SetOfflineGameConfig(std::optional<std::filesystem::path> file);
    static const std::optional<std::filesystem::path>& OfflineGameConfig();

private:
    void DeliverOfflineConfig();

    engine::Event<std::shared_ptr<const GameConfig>> _getGameConfigSuccessEvent;
    engine::Event<std::string> _getGameConfigFailedEvent;
    engine::Event<MatchRewardsData> _getMatchRewardsSuccessEvent;
    engine::Event<std::string> _getMatchRewardsFailedEvent;
    Quillmoor::Lanefall::User _user;
    bool _configRequested = false;
};

}  // namespace Quillmoor::Lanefall
