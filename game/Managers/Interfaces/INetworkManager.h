// The client of the account and meta-game API server. Every call is a RequestData envelope posted
// to the one endpoint URL and comes back once, on the main thread during a frame, as
// callback(request, result): the answer decoded once into a value, the server's refusal or a failure
// (no answer, or one that is not an answer to the call).
#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "game/Core/IService.h"
#include "game/Model/Api/ApiResult.h"
#include "game/Model/Api/ApiCall.h"
#include "game/Model/Json/JsonSerializer.h"
#include "game/Settings/Enumerators.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"

namespace Quillmoor::Lanefall {

using ApiCallback = std::function<void(Common::APIServerRequest request, const ApiResult& result)>;

class INetworkManager : public IService {
public:
    using Api = Common::APIServerRequest;

    // Raised after every connectivity probe (about every 5 seconds), true when the device is online.
    virtual engine::Event<bool>& NetworkStatusChangedEvent() = 0;
    // The last probe's result; true until a probe says otherwise.
    virtual bool NetworkStatus() const = 0;

    // Names the envelope after the call and sends it; the answer is not checked.
    template <class T> void Send(Common::APIServerRequest authServerRequest, RequestData<T> request, ApiCallback callback) {
        request.api = Common::EnumName(authServerRequest);
        SendEnvelope(authServerRequest, JsonSerializer::ToNode(request), std::move(callback));
    }
    // Sends an envelope already turned into JSON (its `api` set).
    virtual void SendEnvelope(Common::APIServerRequest authServerRequest, const JsonNode& envelope, ApiCallback callback) = 0;

    // One call of the table. An answer the call reads that is not a ResponseData of the call's
    // answer record (not JSON, wrong shape) reaches the callback as a failure naming the problem.
    template <Common::APIServerRequest R> void Call(typename ApiCall<R>::Payload payload, ApiCallback callback);

    // Empty when a decoded answer is a ResponseData<Answer> (its `data` of the answer's shape).
    template <class Answer> static std::string CheckAnswer(const JsonNode& answer) {
        auto checked = JsonSerializer::FromNode<ResponseData<Answer>>(answer);
        return checked ? std::string() : checked.error;
    }

    // --- the calls, one per request kind the client sends
    void GetGameConfig(ApiCallback cb) { Call<Api::GetGameConfig>({}, std::move(cb)); }
    void SignIn(SignInRequestData d, ApiCallback cb) { Call<Api::SignIn>(std::move(d), std::move(cb)); }
    void SignUp(SignUpRequestData d, ApiCallback cb) { Call<Api::SignUp>(std::move(d), std::move(cb)); }
    void SignOut(AuthRequest d, ApiCallback cb) { Call<Api::SignOut>(std::move(d), std::move(cb)); }
    void GetUserData(GetUserDataRequestData d, ApiCallback cb) { Call<Api::GetUserData>(std::move(d), std::move(cb)); }
    void SetUserData(SetUserDataRequestData d, ApiCallback cb) { Call<Api::SetUserData>(std::move(d), std::move(cb)); }
    void GetLeaderboard(GetLeaderboardRequestData d, ApiCallback cb) { Call<Api::GetLeaderboard>(std::move(d), std::move(cb)); }
    void VerifyToken(AuthRequest d, ApiCallback cb) { Call<Api::VerifyToken>(std::move(d), std::move(cb)); }
    void RegisterMatch(RegisterMatchRequestData d, ApiCallback cb) { Call<Api::RegisterMatch>(std::move(d), std::move(cb)); }
    void UpdateMatch(UpdateMatchRequestData d, ApiCallback cb) { Call<Api::UpdateMatch>(std::move(d), std::move(cb)); }
    void RegisterEvent(RegisterEventRequestData d, ApiCallback cb) { Call<Api::RegisterEvent>(std::move(d), std::move(cb)); }
    void BuySkill(BuySkillRequestData d, ApiCallback cb) { Call<Api::BuySkill>(std::move(d), std::move(cb)); }
    void SpinWheel(SpinWheelRequestData d, ApiCallback cb) { Call<Api::SpinWheel>(std::move(d), std::move(cb)); }
    void GetMatchRewards(GetMatchRewardsRequest d, ApiCallback cb) { Call<Api::GetMatchRewards>(std::move(d), std::move(cb)); }
    void GetMessages(AuthRequest d, ApiCallback cb) { Call<Api::GetMessages>(std::move(d), std::move(cb)); }
    void SendMessage(SendMessageRequest d, ApiCallback cb) { Call<Api::SendMessage>(std::move(d), std::move(cb)); }
    void SetOnlineStatus(SetOnlineStatusRequest d, ApiCallback cb) { Call<Api::SetOnlineStatus>(std::move(d), std::move(cb)); }
    void ResetPassword(ResetPasswordRequestData d, ApiCallback cb) { Call<Api::ResetPassword>(std::move(d), std::move(cb)); }
};

template <Common::APIServerRequest R>
void INetworkManager::Call(typename ApiCall<R>::Payload payload, ApiCallback callback) {
    using Payload = typename ApiCall<R>::Payload;
    RequestData<Payload> envelope;
    // A null payload node stays an absent payload, so `data` is written as null.
    if constexpr (std::is_same_v<Payload, JsonNode>) {
        if (!payload.is_null()) envelope.data = std::move(payload);
    } else {
        envelope.data = std::move(payload);
    }
    ApiCallback checked = [callback = std::move(callback)](Common::APIServerRequest request, const ApiResult& result) {
        if (!callback) return;
        if constexpr (ApiCall<R>::kAnswerRead) {
            if (result.ok()) {
                std::string problem = CheckAnswer<typename ApiCall<R>::Answer>(result.answer());
                if (!problem.empty()) {
                    std::string error = "answer to " + Common::EnumName(request) + " is not valid: " + problem;
                    engine::Log::Warning(error);
                    return callback(request, ApiResult::Failure(std::move(error)));
                }
            }
        }
        callback(request, result);
    };
    Send(R, std::move(envelope), std::move(checked));
}

}  // namespace Quillmoor::Lanefall
