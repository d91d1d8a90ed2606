// The local player's account and every call to the API server: the signed-in user, the device's
// local data record (loaded and saved by the data manager, owned here), the session and its
// remembered form, the user's server data, and the meta-game calls (leaderboard, purchases, match
// records and rewards, wheel, messages). Every call returns at once; its answer arrives on a later
// frame as a success or failure event.
//
// A call that needs a session but has no token (nobody signed in, or the offline user) fails on
// the next frame without reaching the network, as the server could only refuse it. The game
// configuration comes from the file of the App's options instead of the server when they name one
// (`--config`: offline runs and tests).
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "game/Core/IController.h"
#include "game/Managers/Interfaces/INetworkManager.h"
#include "game/Model/GameConfig.h"
#include "game/Model/GameConfigLoader.h"
#include "game/Model/LocalData.h"
#include "game/Model/MatchRewardsData.h"
#include "game/Model/User.h"
#include "game/Settings/Enumerators.h"
#include "game/Tools/DesktopGameServices.h"
#include "game/Tools/ProfanityFilter.h"
#include "engine/core/Event.h"

namespace Quillmoor::Lanefall {

class BattleController;
class IDataManager;
class IGameplayManager;
class IUIManager;
struct Match;

class PlayerController : public IController {
public:
    using Callback = std::function<void()>;
    // The credentials of the platform-account flow.
    struct GoogleServicesData {
        std::string email;
        std::string username;
        std::string password;
    };
    // Id and name of the built-in user of runs without a server.
    static constexpr const char* OfflineUserId = "offline";
    static constexpr const char* OfflineUserName = "Player";

    PlayerController();
    ~PlayerController() override;

    // Wires the services, the match handlers, the local-data check and the application's pause and
    // quit notifications, then asks for the game configuration.
    void Init() override;
    // Delivers the answers of calls that could not be sent, and a configuration file's content.
    void Update() override;
    // Releases the subscriptions.
    void Dispose() override;
    void ResetAll() override {}

    // --- events: success with the call's payload, failure with the failure text
    engine::Event<>& SignInSuccessEvent() { return _signInSuccessEvent; }
    engine::Event<std::string>& SignInFailedEvent() { return _signInFailedEvent; }
    engine::Event<>& SignUpSuccessEvent() { return _signUpSuccessEvent; }
    engine::Event<std::string>& SignUpFailedEvent() { return _signUpFailedEvent; }
    engine::Event<>& GetUserDataSuccessEvent() { return _getUserDataSuccessEvent; }
    engine::Event<std::string>& GetUserDataFailedEvent() { return _getUserDataFailedEvent; }
    engine::Event<>& SetUserDataSuccessEvent() { return _setUserDataSuccessEvent; }
    engine::Event<std::string>& SetUserDataFailedEvent() { return _setUserDataFailedEvent; }
    engine::Event<>& BuySkillSuccessEvent() { return _buySkillSuccessEvent; }
    engine::Event<std::string>& BuySkillFailedEvent() { return _buySkillFailedEvent; }
    engine::Event<std::shared_ptr<const GameConfig>>& GetGameConfigSuccessEvent() { return _getGameConfigSuccessEvent; }
    engine::Event<std::string>& GetGameConfigFailedEvent() { return _getGameConfigFailedEvent; }
    // Why the last game configuration did not load; empty once one has.
    const std::string& GameConfigError() const { return _gameConfigError; }
    engine::Event<std::vector<LeaderboardInfoModel>>& GetLeaderboardSuccessEvent() { return _getLeaderboardSuccessEvent; }
    engine::Event<std::string>& GetLeaderboardFailedEvent() { return _getLeaderboardFailedEvent; }
    // The id of the wheel element the server chose.
    engine::Event<int>& SpinWheelSuccessEvent() { return _spinWheelSuccessEvent; }
    engine::Event<std::string>& SpinWheelFailedEvent() { return _spinWheelFailedEvent; }
    engine::Event<GetMessagesResponseData>& GetMessagesSuccessEvent() { return _getMessagesSuccessEvent; }
    engine::Event<std::string>& GetMessagesFailedEvent() { return _getMessagesFailedEvent; }
    engine::Event<>& UpdateMatchSuccessEvent() { return _updateMatchSuccessEvent; }
    engine::Event<std::string>& UpdateMatchFailedEvent() { return _updateMatchFailedEvent; }
    engine::Event<>& RegisterMatchSuccessEvent() { return _registerMatchSuccessEvent; }
    engine::Event<std::string>& RegisterMatchFailedEvent() { return _registerMatchFailedEvent; }
    engine::Event<MatchRewardsData>& GetMatchRewardsSuccessEvent() { return _getMatchRewardsSuccessEvent; }
    engine::Event<std::string>& GetMatchRewardsFailedEvent() { return _getMatchRewardsFailedEvent; }
    // The message as the server stored it.
    engine::Event<MessageData>& SendMessageSuccessEvent() { return _sendMessageSuccessEvent; }
    engine::Event<std::string>& SendMessageFailedEvent() { return _sendMessageFailedEvent; }
    engine::Event<>& ResetPasswordSuccessEvent() { return _resetPasswordSuccessEvent; }
    engine::Event<std::string>& ResetPasswordFailedEvent() { return _resetPasswordFailedEvent; }

    // --- state
    const Quillmoor::Lanefall::User& User() const { return _user; }
    // Screens edit the signed-in user in place (loadout, avatar, spins left).
    Quillmoor::Lanefall::User& User() { return _user; }
    // The device's one local data record; every part reads and changes it in place.
    Quillmoor::Lanefall::LocalData& LocalData() { return *_localData; }
    std::shared_ptr<Quillmoor::Lanefall::LocalData> SharedLocalData() const { return _localData; }
    // Set by the data manager when it loads the file; null stands for the first-start defaults.
    void SetLocalData(std::shared_ptr<Quillmoor::Lanefall::LocalData> data);

    // --- account and session
    // Busy. With `remember`, the session (token, its expiry, user id and e-mail) is kept in the
    // local data so the next start resumes it; the password is never stored.
    void SignIn(const std::string& email, const std::string& password, bool remember);
    // Busy. Does not sign in.
    void SignUp(const std::string& email, const std::string& username, const std::string& password);
    // Ends the session on the server; the answer is only logged.
    void SignOut();
    // Ends the local session: signs out on the server unless `force`, forgets the user and the
    // remembered session (the user id and the device settings stay), saves, draws the sign-in popup.
    void Logout(bool force);
    // Reloads the user's profile, loadout and owned skills; `callback` runs after the success event.
    // An answer that arrives after the session has changed (sign-in, logout) is dropped.
    void GetUserData(Callback callback = {});
    // Sends the loadout, avatar, notification switch and tutorial progress.
    void SetUserData(bool drawProcessingPopup);
    void GetGameConfig();
    // Asks the server whether the session token is still good.
    void CheckTokenAccess(std::function<void(bool)> callback);
    // The remembered-session check, run once the local data is loaded.
    void CheckOnCache();
    // Busy.
    void ResetPassword(const std::string& email);
    // Tells the server whether the player is online; `callback` runs on any answer.
    void SetOnlineStatus(bool online, Callback callback = {});
    // The platform account's e-mail, user name and password, always the same for one account;
    // empty texts while the platform account is not authenticated.
    GoogleServicesData GetGoogleServicesData() const;
    // The platform sign-in service the flow authenticates with.
    Helpers::DesktopGameServices& GameServices() { return *_gameServices; }
    // The built-in local user of runs without a server: id "offline", name "Player", the loadout
    // and owned skills of the "offlineLoadout" setting. Raises the sign-in and user-data success events.
    void SignInOffline();

    // --- meta-game calls
    // Busy.
    void GetLeaderboard();
    // Busy until the purchase answer; the success event waits for the reloaded user data.
    void BuySkill(int skillId);
    // The answer is ignored.
    void RegisterEvent(Common::EventType eventType, Common::ActionType actionType, const JsonNode& additionalData);
    // Records a match with status "Begins"; on success the match takes the server's id.
    void RegisterMatch(Common::MatchType matchType, const std::vector<std::string>& players, std::shared_ptr<Match> match);
    void UpdateMatch(const std::string& matchId, Common::MatchStatusType matchStatusType, const std::string& playerWon,
                     std::function<void(bool)> callback = {});
    // Busy.
    void GetMatchRewards(const std::string& matchId);
    // `watchedAd`: false spends a free spin, true follows a watched advertisement.
    void SpinWheel(bool watchedAd);
    void GetMessages();
    // The text goes through the profanity filter first.
    void SendMessage(Common::MessageTargetType messageTargetType, const std::string& message, const std::string& targetId);
    const Helpers::ProfanityFilter& ProfanityFilter() const { return _profanityFilter; }

    // --- match handlers, subscribed to the battle controller
    // Only the match's creator registers it.
    void MatchRegisteredEventHandler(const std::shared_ptr<Match>& match);
    void MatchStartedEventHandler(const std::shared_ptr<Match>& match);
    // Reports the end, then asks for the rewards of a won or lost match or returns to the menu.
    void MatchEndedEventHandler(const std::shared_ptr<Match>& match);

    // Unix seconds used by the remembered-session check (the system clock unless replaced).
    void SetClock(std::function<std::int64_t()> clock) { _clock = std::move(clock); }

private:
    // A call's answer delivered without the network.
    struct UnsentCall {
        Common::APIServerRequest request;
        ApiCallback callback;
    };

    // Sends through the network manager, or, for a call that needs a session and has no token,
    // keeps it to fail on the next frame.
    template <Common::APIServerRequest R> void Call(typename ApiCall<R>::Payload payload, ApiCallback callback);
    void ShowBusy();
    void HideBusy();
    void Remember(const std::string& email, const std::string& token);
    void SaveLocalData();
    void DeliverOfflineConfig();
    void GameConfigArrived(const GameConfigLoader::Result& loaded);
    void LoadProfanityFilter();
    std::vector<std::shared_ptr<SkillBase>> CloneSkills(const std::vector<int>& ids) const;

    INetworkManager* _networkManager = nullptr;
    IDataManager* _dataManager = nullptr;
    IUIManager* _uiManager = nullptr;
    IGameplayManager* _gameplayManager = nullptr;
    BattleController* _battleController = nullptr;
    std::vector<engine::Subscription> _subscriptions;
    // The configuration file answered instead of the server, from the App's options.
    std::optional<std::filesystem::path> _configFile;

    Quillmoor::Lanefall::User _user;
    std::shared_ptr<Quillmoor::Lanefall::LocalData> _localData;
    std::unique_ptr<Helpers::DesktopGameServices> _gameServices;
    Helpers::ProfanityFilter _profanityFilter;
    std::function<std::int64_t()> _clock;
    std::vector<UnsentCall> _unsentCalls;
    int _busyCalls = 0;
    bool _configRequested = false;
    // Answers that arrive after this controller is gone find the token expired and do nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

    engine::Event<> _signInSuccessEvent;
    engine::Event<std::string> _signInFailedEvent;
    engine::Event<> _signUpSuccessEvent;
    engine::Event<std::string> _signUpFailedEvent;
    engine::Event<> _getUserDataSuccessEvent;
    engine::Event<std::string> _getUserDataFailedEvent;
    engine::Event<> _setUserDataSuccessEvent;
    engine::Event<std::string> _setUserDataFailedEvent;
    engine::Event<> _buySkillSuccessEvent;
    engine::Event<std::string> _buySkillFailedEvent;
    engine::Event<std::shared_ptr<const GameConfig>> _getGameConfigSuccessEvent;
    engine::Event<std::string> _getGameConfigFailedEvent;
    std::string _gameConfigError;
    engine::Event<std::vector<LeaderboardInfoModel>> _getLeaderboardSuccessEvent;
    engine::Event<std::string> _getLeaderboardFailedEvent;
    engine::Event<int> _spinWheelSuccessEvent;
    engine::Event<std::string> _spinWheelFailedEvent;
    engine::Event<GetMessagesResponseData> _getMessagesSuccessEvent;
    engine::Event<std::string> _getMessagesFailedEvent;
    engine::Event<> _updateMatchSuccessEvent;
    engine::Event<std::string> _updateMatchFailedEvent;
    engine::Event<> _registerMatchSuccessEvent;
    engine::Event<std::string> _registerMatchFailedEvent;
    engine::Event<MatchRewardsData> _getMatchRewardsSuccessEvent;
    engine::Event<std::string> _getMatchRewardsFailedEvent;
    engine::Event<MessageData> _sendMessageSuccessEvent;
    engine::Event<std::string> _sendMessageFailedEvent;
    engine::Event<> _resetPasswordSuccessEvent;
    engine::Event<std::string> _resetPasswordFailedEvent;
};

template <Common::APIServerRequest R>
void PlayerController::Call(typename ApiCall<R>::Payload payload, ApiCallback callback) {
    std::weak_ptr<bool> alive = _alive;
    ApiCallback guarded = [alive, callback = std::move(callback)](Common::APIServerRequest request, const ApiResult& result) {
        if (alive.lock() && callback) callback(request, result);
    };
    if constexpr (std::is_base_of_v<AuthRequest, typename ApiCall<R>::Payload>) {
        if (payload.token.empty()) {
            _unsentCalls.push_back({R, std::move(guarded)});
            return;
        }
    }
    _networkManager->Call<R>(std::move(payload), std::move(guarded));
}

}  // namespace Quillmoor::Lanefall
