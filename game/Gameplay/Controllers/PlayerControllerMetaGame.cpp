// The player controller's meta-game calls (leaderboard, purchases, events, match records and
// rewards, wheel, messages) and its match handlers; the account and the session are in
// PlayerController.cpp.
#include "game/Gameplay/Controllers/PlayerController.h"

#include "game/App.h"
#include "game/Gameplay/Controllers/BattleController.h"
#include "game/Gameplay/Objects/Match/Match.h"
#include "game/Managers/Interfaces/IAppStateManager.h"
#include "game/Managers/Interfaces/IDataManager.h"
#include "game/Model/Api/ApiAnswer.h"
#include "game/Settings/Constants.h"

namespace Quillmoor::Lanefall {

using Api = Common::APIServerRequest;

// The busy mark goes up before the call and comes down at the end of the answer handler. A call
// without a token is answered too, one frame later as a failure, so the mark is released on that
// path as well.
void PlayerController::GetLeaderboard() {
    ShowBusy();
    GetLeaderboardRequestData request;
    request.token = _user.Token;
    // Capturing a bare `this` works because Call wraps the handler in a check of `_alive` and
    // drops the answer once the controller is gone.
    Call<Api::GetLeaderboard>(std::move(request), [this](Api, const ApiResult& result) {
        auto answer = ApiAnswer<std::vector<LeaderboardInfoModel>>::Decode(result);
        if (answer.data) _getLeaderboardSuccessEvent.Raise(std::move(*answer.data));
        else _getLeaderboardFailedEvent.Raise(answer.failure);
        // Released after the events, so subscribers run while the busy mark is still up.
        HideBusy();
    });
}

// Works in two steps: the purchase itself, then a reload through GetUserData, whose callback
// raises the success event. A refused purchase stops after the first step and reloads nothing.
void PlayerController::BuySkill(int skillId) {
    ShowBusy();
    BuySkillRequestData request;
    request.token = _user.Token;
    request.skillId = skillId;
    Call<Api::BuySkill>(std::move(request), [this](Api, const ApiResult& result) {
        // Comes before the branch so that the early return on failure releases the mark too.
        HideBusy();
        auto answer = ApiAnswer<JsonNode>::Decode(result);
        // Only the presence of data matters here; the content of the purchase answer is not read.
        if (!answer.data) {
            _buySkillFailedEvent.Raise(answer.failure);
            return;
        }
        // The purchase is announced once the new balances are in. (A copy of the event would be an
        // empty one: subscribers belong to the event they subscribed to.)
        GetUserData([this] { _buySkillSuccessEvent.Raise(); });
    });
}

void PlayerController::RegisterEvent(Common::EventType eventType, Common::ActionType actionType, const JsonNode& additionalData) {
    RegisterEventRequestData request;
    request.token = _user.Token;
    request.type = Common::EnumName(eventType);
    request.actionType = Common::EnumName(actionType);
    // The extra data is dumped to text, so it travels as one string field and not as nested JSON.
    request.additionalData = JsonSerializer::Dump(additionalData);
    Call<Api::RegisterEvent>(std::move(request), [](Api, const ApiResult&) {});
}

// The handler shares ownership of the match, so the object is still there when the answer comes,
// even if the battle has let go of it. A null match is accepted: the events are raised and no id
// is stored.
void PlayerController::RegisterMatch(Common::MatchType matchType, const std::vector<std::string>& players, std::shared_ptr<Match> match) {
    RegisterMatchRequestData request;
    request.token = _user.Token;
    request.type = Common::EnumName(matchType);
    request.status = Common::EnumName(Common::MatchStatusType::Begins);
    request.players = _dataManager->Serialize(players, false, JsonFormatting::Compact);
    Call<Api::RegisterMatch>(std::move(request), [this, match = std::move(match)](Api, const ApiResult& result) {
        auto answer = ApiAnswer<RegisterMatchResponseData>::Decode(result);
        if (!answer.data) {
            _registerMatchFailedEvent.Raise(answer.failure);
            return;
        }
        // The id is stored before the event, so subscribers that look at the match already find
        // the server's id.
        if (match) match->Id = answer.data->MatchId;
        _registerMatchSuccessEvent.Raise();
    });
}

void PlayerController::UpdateMatch(const std::string& matchId, Common::MatchStatusType matchStatusType, const std::string& playerWon,
                                   std::function<void(bool)> callback) {
    UpdateMatchRequestData request;
    request.token = _user.Token;
    request.matchId = matchId;
    request.status = Common::EnumName(matchStatusType);
    request.playerWon = playerWon;
    Call<Api::UpdateMatch>(std::move(request), [this, callback = std::move(callback)](Api, const ApiResult& result) {
        auto answer = ApiAnswer<JsonNode>::Decode(result);
        if (answer.data) _updateMatchSuccessEvent.Raise();
        else _updateMatchFailedEvent.Raise(answer.failure);
        // Runs after the event on success and failure alike, with true only when the answer held
        // data. MatchEndedEventHandler relies on this to leave the match in either case.
        if (callback) callback(answer.data.has_value());
    });
}

void PlayerController::GetMatchRewards(const std::string& matchId) {
    ShowBusy();
    GetMatchRewardsRequest request;
    request.token = _user.Token;
    request.matchId = matchId;
    Call<Api::GetMatchRewards>(std::move(request), [this](Api, const ApiResult& result) {
        auto answer = ApiAnswer<GetMatchRewardsResponseData>::Decode(result);
        if (answer.data) _getMatchRewardsSuccessEvent.Raise(answer.data->rewards);
        else _getMatchRewardsFailedEvent.Raise(answer.failure);
        HideBusy();
    });
}

// Changes nothing in `_user`; the answer's index is only passed on to subscribers.
void PlayerController::SpinWheel(bool watchedAd) {
    SpinWheelRequestData request;
    request.token = _user.Token;
    request.watchedAd = watchedAd;
    Call<Api::SpinWheel>(std::move(request), [this](Api, const ApiResult& result) {
        auto answer = ApiAnswer<SpinWheelResponseData>::Decode(result);
        if (answer.data) _spinWheelSuccessEvent.Raise(answer.data->Index);
        else _spinWheelFailedEvent.Raise(answer.failure);
    });
}

void PlayerController::GetMessages() {
    // The token is all this call sends, so the base request serves as the payload. Call's check
    // for a missing token still applies, since std::is_base_of counts a class as its own base.
    AuthRequest request;
    request.token = _user.Token;
    Call<Api::GetMessages>(std::move(request), [this](Api, const ApiResult& result) {
        auto answer = ApiAnswer<GetMessagesResponseData>::Decode(result);
        if (answer.data) _getMessagesSuccessEvent.Raise(std::move(*answer.data));
        else _getMessagesFailedEvent.Raise(answer.failure);
    });
}

void PlayerController::SendMessage(Common::MessageTargetType messageTargetType, const std::string& message, const std::string& targetId) {
    SendMessageRequest request;
    request.token = _user.Token;
    // Only the text is filtered; the target id goes out unchanged.
    request.message = _profanityFilter.Filter(message);
    request.targetType = Common::EnumName(messageTargetType);
    request.target = targetId;
    Call<Api::SendMessage>(std::move(request), [this](Api, const ApiResult& result) {
        auto answer = ApiAnswer<SendMessageResponseData>::Decode(result);
        if (answer.data) _sendMessageSuccessEvent.Raise(std::move(answer.data->messageData));
        else _sendMessageFailedEvent.Raise(answer.failure);
    });
}

void PlayerController::MatchRegisteredEventHandler(const std::shared_ptr<Match>& match) {
    // With players "a" and "b" and creator "a", only the client signed in as "a" goes on, so the
    // match is not registered once per player.
    if (!match || _user.Id != match->CreatorId) return;
    std::vector<std::string> players;
    for (const auto& user : match->UsersInMatch) players.push_back(user.Id);
    RegisterMatch(match->MatchType, players, match);
}

// There is no creator check here, unlike registration, and no callback: the outcome shows only in
// the update events.
void PlayerController::MatchStartedEventHandler(const std::shared_ptr<Match>& match) {
    if (match) UpdateMatch(match->Id, match->Status, match->PlayerWon);
}

void PlayerController::MatchEndedEventHandler(const std::shared_ptr<Match>& match) {
    if (!match) return;
    // A match without a winner (the time ran out, or it was called off) is reported with none: the
    // server knows no user "-1".
    const std::string winner = match->PlayerWon == Constants::UnknownUserId ? std::string() : match->PlayerWon;
    // The handler holds the match until the answer arrives and reads its end type only then.
    UpdateMatch(match->Id, match->Status, winner, [this, match](bool updated) {
        const bool rewarded = match->EndType == Common::MatchEndType::Lose || match->EndType == Common::MatchEndType::Win;
        // Rewards need both an accepted update and a win or loss. Without a token, for example,
        // the update fails on the next frame, so even a won match goes straight to the menu.
        if (!updated || !rewarded) {
            App::Get<IAppStateManager>().ChangeAppState(Common::AppState::Main);
            return;
        }
        // The battle controller's current match takes precedence for the id; the ended match's own
        // id is used when there is no controller or no current match.
        auto current = _battleController ? _battleController->CurrentMatch() : nullptr;
        GetMatchRewards(current ? current->Id : match->Id);
    });
}

}  // namespace Quillmoor::Lanefall
