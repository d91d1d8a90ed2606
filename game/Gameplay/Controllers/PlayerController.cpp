// The player controller's start-up, game configuration, account and session (with its remembered
// form) and the offline user; the meta-game calls are in PlayerControllerMetaGame.cpp.
#include "game/Gameplay/Controllers/PlayerController.h"

#include "game/App.h"
#include "game/Gameplay/Controllers/BattleController.h"
#include "game/Gameplay/Controllers/SkillsController.h"
#include "game/Gameplay/Objects/Match/Match.h"
#include "game/MainApp.h"
#include "game/Managers/Interfaces/IDataManager.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/ILoadObjectsManager.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/Model/Api/ApiAnswer.h"
#include "game/Model/GameConfigLoader.h"
#include "game/Settings/Settings.h"
#include "game/Tools/InternalTools.h"
#include "game/Tools/TokenDecoder.h"
#include "game/UI/Popup/PopupKinds.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace Quillmoor::Lanefall {

using Api = Common::APIServerRequest;
using Helpers::TokenDecoder;

namespace {

// The failure text of a call that needs a session when there is none.
constexpr const char* kNoSession = "not signed in to the server";
constexpr const char* kSessionExpired = "session has expired";

// A JSON array of ints held as text; an empty text is an empty list.
ParseResult<std::vector<int>> ParseIds(const std::string& text) {
    return JsonSerializer::Deserialize<std::vector<int>>(text.empty() ? "[]" : text);
}

}  // namespace

PlayerController::PlayerController() : _localData(std::make_shared<Quillmoor::Lanefall::LocalData>(LocalData::FirstStart())) {}
PlayerController::~PlayerController() = default;

void PlayerController::Init() {
    _networkManager = &App::Get<INetworkManager>();
    _dataManager = &App::Get<IDataManager>();
    _uiManager = &App::Get<IUIManager>();
    _gameplayManager = &App::Get<IGameplayManager>();
    _battleController = _gameplayManager->GetController<BattleController>();
    // A configuration file among the start options takes the place of the server's configuration
    // in GetGameConfig.
    _configFile = App::Instance().Options().config;
    if (_battleController) {
        _subscriptions.push_back(_battleController->MatchRegisteredEvent().Subscribe([this](std::shared_ptr<Match> m) { MatchRegisteredEventHandler(m); }));
        _subscriptions.push_back(_battleController->MatchStartedEvent().Subscribe([this](std::shared_ptr<Match> m) { MatchStartedEventHandler(m); }));
        _subscriptions.push_back(_battleController->MatchEndedEvent().Subscribe([this](std::shared_ptr<Match> m) { MatchEndedEventHandler(m); }));
    }
    // The remembered session is looked at once the local data has been read; before that,
    // _localData holds just first-start values.
    _subscriptions.push_back(_dataManager->DataLoadedEvent().Subscribe([this] { CheckOnCache(); }));
    // The behaviour may be destroyed before this controller is disposed; its subscriptions then end with it.
    if (MainApp* main = MainApp::Instance()) {
        // Focus changes mean nothing to the account; pausing and quitting take the player offline.
        _subscriptions.push_back(main->OnApplicationQuitEvent().Subscribe([this] { SetOnlineStatus(false); }));
        _subscriptions.push_back(main->OnApplicationPauseEvent().Subscribe([this](bool paused) { SetOnlineStatus(!paused); }));
    }
    _gameServices = std::make_unique<Helpers::DesktopGameServices>(engine::Application::Current().persistentDataPath());
    LoadProfanityFilter();
    // With a configuration file this merely sets a flag and the first Update delivers the result,
    // so the configuration events are not raised from inside Init.
    GetGameConfig();
}

void PlayerController::Update() {
    if (_configRequested) {
        // The flag is cleared before delivery, so a handler that asks for the configuration again
        // gets it in the next frame instead of having its request wiped.
        _configRequested = false;
        DeliverOfflineConfig();
    }
    // Answers may send further calls; those wait for the next frame, as a server's answer would.
    std::vector<UnsentCall> unsent;
    // The swap also protects the loop: a callback that queues another call appends to the emptied
    // member, not to the vector being walked.
    unsent.swap(_unsentCalls);
    for (auto& call : unsent) call.callback(call.request, ApiResult::Failure(kNoSession));
}

// The handlers capture this, so they have to be gone before the controller is.
void PlayerController::Dispose() { _subscriptions.clear(); }

void PlayerController::SetLocalData(std::shared_ptr<Quillmoor::Lanefall::LocalData> data) {
    // Null is replaced by first-start data because the other methods dereference _localData
    // without a check.
    _localData = data ? std::move(data) : std::make_shared<Quillmoor::Lanefall::LocalData>(LocalData::FirstStart());
}

void PlayerController::ShowBusy() {
    // One popup covers overlapping calls; it goes when the last of them has answered.
    if (_busyCalls++ == 0) _uiManager->DrawPopup<ProcessingPopup>();
}

void PlayerController::HideBusy() {
    // Each ShowBusy needs one HideBusy on every path of its answer, failures included. Two
    // overlapping calls count to 2; the first answer leaves 1 and the popup, the second reaches 0
    // and hides it. A surplus call does nothing.
    if (_busyCalls > 0 && --_busyCalls == 0) _uiManager->HidePopup<ProcessingPopup>();
}

void PlayerController::SaveLocalData() { _dataManager->SaveData(Common::GameDataType::LocalData); }

// ---------------------------------------------------------------- configuration

void PlayerController::GetGameConfig() {
    if (_configFile) {
        _configRequested = true;
        return;
    }
    Call<Api::GetGameConfig>(JsonNode(), [this](Api, const ApiResult& result) {
        auto answer = ApiAnswer<std::string>::Decode(result);
        if (!answer.data) {
            engine::Log::Warning("no game configuration from the server: " + answer.failure);
            _gameConfigError = answer.failure;
            _getGameConfigFailedEvent.Raise(answer.failure);
            return;
        }
        GameConfigArrived(GameConfigLoader::FromText(*answer.data));
    });
}

void PlayerController::DeliverOfflineConfig() { GameConfigArrived(GameConfigLoader::FromFile(*_configFile)); }

// The file and the server both end up here. A failed load stores its error and raises the failure
// event without touching the data manager.
void PlayerController::GameConfigArrived(const GameConfigLoader::Result& loaded) {
    if (!loaded.config) {
        engine::Log::Error(loaded.error);
        _gameConfigError = loaded.error;
        _getGameConfigFailedEvent.Raise(loaded.error);
        return;
    }
    // The old error goes first, so a handler of the success event does not find a stale one. Those
    // handlers run before the data manager is given the configuration.
    _gameConfigError.clear();
    _getGameConfigSuccessEvent.Raise(loaded.config);
    _dataManager->GameConfigLoadedEventHandler(*loaded.config);
}

// ---------------------------------------------------------------- account and session

void PlayerController::SignIn(const std::string& email, const std::string& password, bool remember) {
    ShowBusy();
    // The password goes into the request only; nothing keeps it.
    Call<Api::SignIn>(SignInRequestData{email, password}, [this, email, remember](Api, const ApiResult& result) {
        auto answer = ApiAnswer<std::string>::Decode(result);
        if (!answer.data) {
            engine::Log::Info("sign-in failed: " + answer.failure);
            _signInFailedEvent.Raise(answer.failure);
            HideBusy();
            return;
        }
        const std::string token = *answer.data;
        auto claims = TokenDecoder::Decode(token);
        // An unreadable token does not stop the sign-in: the session works with the token, and the
        // user id stays empty.
        if (!claims || claims->userId.empty()) engine::Log::Error("the session token holds no user id; signed in without one");
        // Starting from an empty user keeps the previous account's name, coins or skills from
        // showing until the new profile arrives.
        _user = {};
        _user.Id = claims ? claims->userId : std::string();
        _user.Token = token;
        _user.IsLoggedIn = true;
        _user.IsLocalUser = true;
        if (remember) Remember(email, token);
        engine::Log::Info("signed in as user " + _user.Id);
        // Handlers of this event see the id and token but not the profile yet, which GetUserData
        // requests next. The popup does not wait for that profile.
        _signInSuccessEvent.Raise();
        GetUserData();
        GetMessages();
        HideBusy();
    });
}

void PlayerController::Remember(const std::string& email, const std::string& token) {
    auto claims = TokenDecoder::Decode(token);
    // Without an expiry CheckOnCache could not tell whether the token is still good, so nothing is
    // stored. The current session goes on regardless.
    if (!claims || !claims->expiresAt) {
        engine::Log::Warning("the session token has no readable expiry; the session is not remembered");
        return;
    }
    // Only the session fields change: the device settings are the user's, not the session's.
    auto& data = *_localData;
    data.isLoggedIn = true;
    data.id = claims->userId;
    data.token = token;
    data.email = email;
    // The file's key ships with the client, so a password kept there would be readable by anyone
    // with the file; the token alone resumes the session until it expires.
    data.password = std::string();
    data.tokenExpireDate = *claims->expiresAt;
    SaveLocalData();
}

void PlayerController::SignUp(const std::string& email, const std::string& username, const std::string& password) {
    ShowBusy();
    // Success creates no session: _user stays as it was, and signing in is a separate call.
    Call<Api::SignUp>(SignUpRequestData{email, username, password}, [this](Api, const ApiResult& result) {
        auto answer = ApiAnswer<std::string>::Decode(result);
        if (answer.data) _signUpSuccessEvent.Raise();
        else _signUpFailedEvent.Raise(answer.failure);
        HideBusy();
    });
}

void PlayerController::SignOut() {
    AuthRequest request;
    request.token = _user.Token;
    Call<Api::SignOut>(std::move(request), [](Api, const ApiResult&) { engine::Log::Info("Signed out"); });
}

void PlayerController::Logout(bool force) {
    // This has to come before _user is emptied, since SignOut copies the token from it. A forced
    // logout skips the server call, as when the server has already refused the token.
    if (!force) SignOut();
    _user = {};
    // The session fields are cleared one by one so that the notification settings and tutorial
    // progress in the same record survive.
    auto& data = *_localData;
    data.isLoggedIn = false;
    data.email = std::string();
    data.password = std::string();
    data.token = std::string();
    data.tokenExpireDate = 0;
    SaveLocalData();
    _uiManager->DrawPopup<SignInPopup>();
}

void PlayerController::CheckTokenAccess(std::function<void(bool)> callback) {
    AuthRequest request;
    request.token = _user.Token;
    Call<Api::VerifyToken>(std::move(request), [callback = std::move(callback)](Api, const ApiResult& result) {
        // False does not mean that the token was refused; it also covers a server that could not
        // be asked.
        if (callback) callback(result.ok());
    });
}

// Decides how the app starts, from the stored session. No remembered login leaves an empty user,
// an unexpired token is verified with the server, and an expired one falls back to a password
// sign-in where a password can be had.
void PlayerController::CheckOnCache() {
    const auto& data = *_localData;
    if (!data.isLoggedIn) {
        _user = {};
        return;
    }
    const std::int64_t now = _clock ? _clock() : Helpers::InternalTools::GetTimestamp();
    // A token expiring exactly now counts as expired: with an expiry of 1000, a clock at 999
    // resumes the session and one at 1000 does not. _clock, when set, replaces the system time.
    if (data.tokenExpireDate > static_cast<double>(now)) {
        // The user counts as logged in before the server has answered, because the request and the
        // check for a changed session both need the token in place. The sign-in event waits for
        // the answer.
        _user = {};
        _user.IsLoggedIn = true;
        _user.IsLocalUser = true;
        _user.Id = data.id.value_or("");
        _user.Token = data.token.value_or("");
        AuthRequest request;
        request.token = _user.Token;
        Call<Api::VerifyToken>(std::move(request), [this, token = _user.Token](Api, const ApiResult& result) {
            // A sign-in or logout meanwhile has replaced the session this answer is about.
            if (_user.Token != token) return;
            if (result.ok()) {
                engine::Log::Info("resumed the session of user " + _user.Id);
                _signInSuccessEvent.Raise();
                GetUserData();
                return;
            }
            // A refusal or an empty token is final, so the stored session is wiped too. Logout
            // comes before the event, so its handlers already see a signed-out user.
            if (token.empty() || result.refused()) {
                Logout(true);
                _signInFailedEvent.Raise(kSessionExpired);
                return;
            }
            // The server could not be asked: the session stays remembered for the next start.
            engine::Log::Warning("the remembered session could not be checked: " + result.failureText());
            _user = {};
            _uiManager->DrawPopup<SignInPopup>();
            _signInFailedEvent.Raise(result.failureText());
        });
        return;
    }
    _user = {};
    const std::string email = data.email.value_or("");
    std::string password = data.password.value_or("");
    // This build keeps no password; a platform account's can be derived again.
    const std::string guestSuffix = "_guest@" + Settings::Get("guestEmailDomain");
    // For a stored email that ends in the guest suffix, such as id 42 followed by "_guest@" and
    // the configured domain, the password is rebuilt from the platform account.
    if (password.empty() && email.ends_with(guestSuffix)) {
        // GetGoogleServicesData returns empty fields unless the account is authenticated by then.
        // The emails then differ, the password stays empty and no sign-in is tried; the same
        // comparison rejects a different platform account.
        _gameServices->Authenticate({});
        auto platform = GetGoogleServicesData();
        if (platform.email == email) password = platform.password;
    }
    // When either part is missing the user stays empty, and no event or popup comes from here.
    if (!email.empty() && !password.empty()) SignIn(email, password, true);
}

void PlayerController::GetUserData(Callback callback) {
    GetUserDataRequestData request;
    request.token = _user.Token;
    // The callback runs on success alone. A failed or unreadable answer raises the failure event
    // instead, and an answer for a replaced session ends without either.
    Call<Api::GetUserData>(std::move(request), [this, token = _user.Token, callback = std::move(callback)](Api, const ApiResult& result) {
        // Another user's profile, asked for before a sign-in or logout, is not this user's.
        if (_user.Token != token) return;
        auto answer = ApiAnswer<GetUserDataResponseData>::Decode(result);
        if (!answer.data) {
            _getUserDataFailedEvent.Raise(answer.failure);
            return;
        }
        const GetUserDataResponseData& d = *answer.data;
        // Read every JSON text first, so a bad one changes nothing.
        auto tutorial = JsonSerializer::Deserialize<std::vector<TutorialPoint>>(d.TutorialStatus.empty() ? "[]" : d.TutorialStatus);
        auto skills = ParseIds(d.Skills);
        auto available = ParseIds(d.AvailableSkills);
        if (!tutorial || !skills || !available) {
            // The first text that failed, in the order tutorial, skills, available skills, gives
            // the reason.
            const std::string& why = !tutorial ? tutorial.error : !skills ? skills.error : available.error;
            _getUserDataFailedEvent.Raise("the answer to GetUserData is not valid: " + why);
            return;
        }
        _user.NameTag = d.Username;
        _user.Rank = d.Rank;
        _user.Avatar = d.Avatar;
        _user.Coins = d.Coins;
        _user.Gems = d.Gems;
        _user.FreeSpinWheelAmount = d.FreeSpinWheelAmount;
        _user.LastAdSpinWheelDate = d.LastAdSpinWheelDate;
        _localData->pushNotifications = d.NotificationsEnabled == 1;
        _localData->tutorialStatus = std::move(*tutorial);
        _user.Skills = CloneSkills(*skills);
        _user.AvailableSkills = std::move(*available);
        // The user and the local data are complete at this point, so both the handlers and the
        // callback can read the new values.
        _getUserDataSuccessEvent.Raise();
        if (callback) callback();
    });
}

std::vector<std::shared_ptr<SkillBase>> PlayerController::CloneSkills(const std::vector<int>& ids) const {
    auto* skills = _gameplayManager ? _gameplayManager->GetController<SkillsController>() : nullptr;
    std::vector<std::shared_ptr<SkillBase>> loadout;
    // One entry is added per id, null when there is no clone, so positions in the loadout match
    // the list: with ids 3 and 7 and no skill 7, the second slot is empty rather than missing.
    for (int id : ids) loadout.push_back(skills ? skills->GetCloneOfSkillById(id) : nullptr);
    return loadout;
}

void PlayerController::SetUserData(bool drawProcessingPopup) {
    if (drawProcessingPopup) ShowBusy();
    // An empty slot (a skill the configuration no longer has) is not part of the loadout sent.
    std::vector<int> ids;
    for (const auto& skill : _user.Skills)
        if (skill) ids.push_back(skill->Id());
    SetUserDataRequestData request;
    request.token = _user.Token;
    // Lists travel as JSON text inside the request, the same form GetUserData parses back.
    request.skills = _dataManager->Serialize(ids, false, JsonFormatting::Compact);
    request.avatar = _user.Avatar;
    request.notificationsEnabled = _localData->pushNotifications ? 1 : 0;
    request.pushNotificationUserId = _localData->pushNotificationUserId.value_or("");
    // Tutorial progress that was never set is sent as an empty list.
    request.tutorialStatus = _dataManager->Serialize(_localData->tutorialStatus.value_or(std::vector<TutorialPoint>{}), false,
                                                     JsonFormatting::Compact);
    Call<Api::SetUserData>(std::move(request), [this, drawProcessingPopup](Api, const ApiResult& result) {
        auto answer = ApiAnswer<JsonNode>::Decode(result);
        if (answer.data) _setUserDataSuccessEvent.Raise();
        else _setUserDataFailedEvent.Raise(answer.failure);
        // The lambda keeps the flag it was started with, so a silent save does not close a popup
        // that belongs to another call.
        if (drawProcessingPopup) HideBusy();
    });
}

void PlayerController::ResetPassword(const std::string& email) {
    ShowBusy();
    Call<Api::ResetPassword>(ResetPasswordRequestData{email}, [this](Api, const ApiResult& result) {
        if (result.ok()) _resetPasswordSuccessEvent.Raise();
        else _resetPasswordFailedEvent.Raise(result.failureText());
        HideBusy();
    });
}

void PlayerController::SetOnlineStatus(bool online, Callback callback) {
    SetOnlineStatusRequest request;
    request.token = _user.Token;
    request.online = online;
    // The callback runs whatever the answer was, so it signals that the call is over, not that the
    // status changed.
    Call<Api::SetOnlineStatus>(std::move(request), [callback = std::move(callback)](Api, const ApiResult&) {
        if (callback) callback();
    });
}

// Derives a guest account from the platform's user id and display name. Id 42 with the name "Blue
// Fox" gives the username "BlueFox_42". The result has to stay the same for the same input:
// CheckOnCache signs in with it, so a changed format would no longer match existing accounts.
PlayerController::GoogleServicesData PlayerController::GetGoogleServicesData() const {
    if (!_gameServices || !_gameServices->IsAuthenticated()) return {};
    const std::string& id = _gameServices->UserId();
    GoogleServicesData data;
    data.email = id + "_guest@" + Settings::Get("guestEmailDomain");
    for (char c : _gameServices->DisplayName())
        if (c != ' ') data.username += c;
    data.username += "_" + id;
    // The hash covers the email and the username, so both have to be finished before this line,
    // and a changed display name yields another password.
    data.password = Settings::Get("guestPasswordPrefix") +
                    Helpers::InternalTools::CreateMD5(data.email + Settings::Get("guestPasswordSeparator") + data.username);
    return data;
}

void PlayerController::SignInOffline() {
    std::vector<int> loadout;
    // A setting that cannot be parsed is logged and leaves an empty loadout; the offline sign-in
    // still goes through.
    if (auto ids = ParseIds(Settings::Get("offlineLoadout"))) loadout = std::move(*ids);
    else engine::Log::Error("setting offlineLoadout is not a list of skill ids: " + ids.error);
    // The token stays empty, as no server session stands behind this user.
    _user = {};
    _user.Id = OfflineUserId;
    _user.NameTag = OfflineUserName;
    _user.IsLocalUser = true;
    _user.IsLoggedIn = true;
    _user.Skills = CloneSkills(loadout);
    _user.AvailableSkills = loadout;
    engine::Log::Info("playing offline as the built-in user");
    _signInSuccessEvent.Raise();
    // The profile is complete already: screens refresh as after a read from the server.
    _getUserDataSuccessEvent.Raise();
}

void PlayerController::LoadProfanityFilter() {
    // Starting from an empty filter keeps a repeated load from adding the same lists twice.
    _profanityFilter = {};
    for (const auto& list : App::Get<ILoadObjectsManager>().GetObjectsByPath<engine::TextAsset>("Data/Profanity"))
        if (list) _profanityFilter.AddWordList(list->text);
    if (_profanityFilter.EntryCount() == 0) engine::Log::Warning("no profanity word lists in Data/Profanity: chat text is sent unfiltered");
}

}  // namespace Quillmoor::Lanefall
