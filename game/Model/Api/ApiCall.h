// The API call table: for every APIServerRequest the payload record it sends and the record its
// answer's `data` holds. ApiCall<R>::kAnswerRead is false for calls whose callers only look at the
// success flag; their bodies are never parsed. Code and tests share this one table.
#pragma once
#include <string>
#include <vector>

#include "game/Model/Api/ApiRecords.h"
#include "game/Model/Json/JsonValue.h"
#include "game/Settings/Enumerators.h"

namespace Quillmoor::Lanefall {

template <Common::APIServerRequest R> struct ApiCall;

#define LANEFALL_API_CALL(Name, PayloadType, AnswerType, answerRead) \
    template <> struct ApiCall<Common::APIServerRequest::Name> {  \
        using Payload = PayloadType;                                \
        using Answer = AnswerType;                                  \
        static constexpr bool kAnswerRead = answerRead;            \
    };

// GetGameConfig has no payload: its `data` is sent as null.
LANEFALL_API_CALL(GetGameConfig, JsonNode, std::string, true)
LANEFALL_API_CALL(SignIn, SignInRequestData, std::string, true)
LANEFALL_API_CALL(SignUp, SignUpRequestData, std::string, true)
LANEFALL_API_CALL(SignOut, AuthRequest, JsonNode, true)
LANEFALL_API_CALL(GetUserData, GetUserDataRequestData, GetUserDataResponseData, true)
LANEFALL_API_CALL(SetUserData, SetUserDataRequestData, std::string, true)
LANEFALL_API_CALL(GetLeaderboard, GetLeaderboardRequestData, std::vector<LeaderboardInfoModel>, true)
LANEFALL_API_CALL(VerifyToken, AuthRequest, JsonNode, false)
LANEFALL_API_CALL(RegisterMatch, RegisterMatchRequestData, RegisterMatchResponseData, true)
LANEFALL_API_CALL(UpdateMatch, UpdateMatchRequestData, std::string, true)
LANEFALL_API_CALL(RegisterEvent, RegisterEventRequestData, std::string, true)
LANEFALL_API_CALL(BuySkill, BuySkillRequestData, std::string, true)
LANEFALL_API_CALL(SpinWheel, SpinWheelRequestData, SpinWheelResponseData, true)
LANEFALL_API_CALL(GetMatchRewards, GetMatchRewardsRequest, GetMatchRewardsResponseData, true)
LANEFALL_API_CALL(GetMessages, AuthRequest, GetMessagesResponseData, true)
LANEFALL_API_CALL(SendMessage, SendMessageRequest, SendMessageResponseData, true)
LANEFALL_API_CALL(SetOnlineStatus, SetOnlineStatusRequest, JsonNode, false)
LANEFALL_API_CALL(ResetPassword, ResetPasswordRequestData, JsonNode, false)
#undef LANEFALL_API_CALL

}  // namespace Quillmoor::Lanefall
