// The records of the API protocol. Every one is a JSON object whose member names are the field
// names, letter case included (reading also accepts another letter case). Requests travel as
// RequestData<Payload>, answers as ResponseData<Answer>; ApiCall.h says which call uses which.
#pragma once
// Envelopes
#include "game/Model/Api/ApiRequestData.h"            // api: the call's name
#include "game/Model/Api/RequestData.h"               // api + data (null when the call has no payload)
#include "game/Model/Api/ResponseData.h"              // status + data
#include "game/Model/Api/EndpointConfig.h"            // url + verb of a call (always the endpoint URL, POST)
// Request payloads
#include "game/Model/Api/AuthRequest.h"               // token: base of every payload that needs a session
#include "game/Model/Api/SignInRequestData.h"         // email, password
#include "game/Model/Api/SignUpRequestData.h"         // email, username, password
#include "game/Model/Api/ResetPasswordRequestData.h"  // email
#include "game/Model/Api/GetUserDataRequestData.h"    // token only
#include "game/Model/Api/SetUserDataRequestData.h"    // skills, avatar, pushNotificationUserId, notificationsEnabled, tutorialStatus
#include "game/Model/Api/GetLeaderboardRequestData.h" // token only
#include "game/Model/Api/BuySkillRequestData.h"       // skillId
#include "game/Model/Api/RegisterEventRequestData.h"  // type, actionType, additionalData
#include "game/Model/Api/RegisterMatchRequestData.h"  // type, status, players
#include "game/Model/Api/UpdateMatchRequestData.h"    // matchId, status, playerWon
#include "game/Model/Api/SpinWheelRequestData.h"      // watchedAd
#include "game/Model/Api/GetMatchRewardsRequest.h"    // matchId
#include "game/Model/Api/SendMessageRequest.h"        // message, targetType, target
#include "game/Model/Api/SetOnlineStatusRequest.h"    // online
// Answer payloads
#include "game/Model/Api/GetUserDataResponseData.h"     // the profile; Skills, Missions... hold JSON text
#include "game/Model/Api/LeaderboardInfoModel.h"        // Value, Avatar, PlayerName
#include "game/Model/Api/RegisterMatchResponseData.h"   // MatchId
#include "game/Model/Api/SpinWheelResponseData.h"       // Index
#include "game/Model/Api/GetMatchRewardsResponseData.h" // rewards: winner and loser
#include "game/Model/Api/MessageData.h"                 // one chat message
#include "game/Model/Api/GetMessagesResponseData.h"     // Global, Direct, System message lists
#include "game/Model/Api/SendMessageResponseData.h"     // messageData
#include "game/Model/Api/SetUserDataResponseData.h"     // nothing
// Declared for the session and later features; no call answers with them
#include "game/Model/Api/ServerToken.h"          // iss, aud, iat, nbf, exp, data
#include "game/Model/Api/MissionResponseData.h"  // Id, Name, Description, TargetType, Value, RewardId
