// The records of the API protocol. Every one is a JSON object whose member names are the field
// names, letter case included (reading also accepts another letter case). Requests travel as
// RequestData<Payload>, answers as ResponseData<Answer>; ApiCall.h says which call uses which.
#pragma once
// Envelopes
#include "Model/Api/ApiRequestData.h"            // api: the call's name
#include "Model/Api/RequestData.h"               // api + data (null when the call has no payload)
#include "Model/Api/ResponseData.h"              // status + data
#include "Model/Api/EndpointConfig.h"            // url + verb of a call (always the endpoint URL, POST)
// Request payloads
#include "Model/Api/AuthRequest.h"               // token: base of every payload that needs a session
#include "Model/Api/SignInRequestData.h"         // email, password
#include "Model/Api/SignUpRequestData.h"         // email, username, password
#include "Model/Api/ResetPasswordRequestData.h"  // email
#include "Model/Api/GetUserDataRequestData.h"    // token only
#include "Model/Api/SetUserDataRequestData.h"    // skills, avatar, pushNotificationUserId, notificationsEnabled, tutorialStatus
#include "Model/Api/GetLeaderboardRequestData.h" // token only
#include "Model/Api/BuySkillRequestData.h"       // skillId
#include "Model/Api/RegisterEventRequestData.h"  // type, actionType, additionalData
#include "Model/Api/RegisterMatchRequestData.h"  // type, status, players
#include "Model/Api/UpdateMatchRequestData.h"    // matchId, status, playerWon
#include "Model/Api/SpinWheelRequestData.h"      // watchedAd
#include "Model/Api/GetMatchRewardsRequest.h"    // matchId
#include "Model/Api/SendMessageRequest.h"        // message, targetType, target
#include "Model/Api/SetOnlineStatusRequest.h"    // online
// Answer payloads
#include "Model/Api/GetUserDataResponseData.h"     // the profile; Skills, Missions... hold JSON text
#include "Model/Api/LeaderboardInfoModel.h"        // Value, Avatar, PlayerName
#include "Model/Api/RegisterMatchResponseData.h"   // MatchId
#include "Model/Api/SpinWheelResponseData.h"       // Index
#include "Model/Api/GetMatchRewardsResponseData.h" // rewards: winner and loser
#include "Model/Api/MessageData.h"                 // one chat message
#include "Model/Api/GetMessagesResponseData.h"     // Global, Direct, System message lists
#include "Model/Api/SendMessageResponseData.h"     // messageData
#include "Model/Api/SetUserDataResponseData.h"     // nothing
// Declared for the session and later features; no call answers with them
#include "Model/Api/ServerToken.h"          // iss, aud, iat, nbf, exp, data
#include "Model/Api/MissionResponseData.h"  // Id, Name, Description, TargetType, Value, RewardId
