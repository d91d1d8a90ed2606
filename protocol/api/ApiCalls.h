// The API call table, the one list the client, the server and the tools share: every call's number
// (its value in the client's APIServerRequest), its name (the envelope's `api`), whether the server
// offers it, and the member names of its request payload and of its answer's `data`. Member names
// are written exactly, letter case included.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace Quillmoor::Lanefall::Protocol {

// 17 is reserved and never sent.
enum class ApiCallId : std::int32_t {
    GetGameConfig = 0, SignIn = 1, SignUp = 2, SignOut = 3, GetUserData = 4, SetUserData = 5,
    GetLeaderboard = 6, UpdateLeaderboardValue = 7, VerifyToken = 8, RegisterMatch = 9, UpdateMatch = 10,
    ReviewApp = 11, RegisterEvent = 12, BuySkill = 13, SpinWheel = 14, GetMatchRewards = 15, GetMessages = 16,
    SendMessage = 18, SetOnlineStatus = 19, ResetPassword = 20
};

// What an answer's `data` holds when its status is true.
enum class AnswerShape {
    Text,        // a string (a token, a confirmation, the configuration's JSON text)
    Record,      // an object with the answer's members
    RecordList,  // an array of such objects
    Unread,      // anything: the client looks at the status only
};

using FieldNames = std::span<const std::string_view>;

struct ApiCallInfo {
    ApiCallId id;
    std::string_view name;
    // False for the numbers the client names but the server answers with a refusal.
    bool offered;
    // The payload's members in the order the client writes them; empty for a null payload. A
    // payload led by "token" needs a valid session.
    FieldNames request;
    AnswerShape answerShape;
    // The members of the answer record (of each element, for a list).
    FieldNames answer;

    bool NeedsToken() const { return !request.empty() && request.front() == "token"; }
};

namespace fields {
inline constexpr std::string_view kToken[] = {"token"};
inline constexpr std::string_view kSignIn[] = {"email", "password"};
inline constexpr std::string_view kSignUp[] = {"email", "username", "password"};
inline constexpr std::string_view kSetUserData[] = {"token", "skills", "avatar", "pushNotificationUserId",
                                                    "notificationsEnabled", "tutorialStatus"};
inline constexpr std::string_view kRegisterMatch[] = {"token", "type", "status", "players"};
inline constexpr std::string_view kUpdateMatch[] = {"token", "matchId", "status", "playerWon"};
inline constexpr std::string_view kRegisterEvent[] = {"token", "type", "actionType", "additionalData"};
inline constexpr std::string_view kBuySkill[] = {"token", "skillId"};
inline constexpr std::string_view kSpinWheel[] = {"token", "watchedAd"};
inline constexpr std::string_view kGetMatchRewards[] = {"token", "matchId"};
inline constexpr std::string_view kSendMessage[] = {"token", "message", "targetType", "target"};
inline constexpr std::string_view kSetOnlineStatus[] = {"token", "online"};
inline constexpr std::string_view kResetPassword[] = {"email"};

inline constexpr std::string_view kUserData[] = {
    "Email", "Username", "Confirmed", "Rank", "Avatar", "Coins", "Gems", "FreeSpinWheelAmount",
    "LastAdSpinWheelDate", "NotificationsEnabled", "Skills", "AvailableSkills", "Missions", "Achievements",
    "TutorialStatus"};
inline constexpr std::string_view kLeaderboardRow[] = {"Value", "Avatar", "PlayerName"};
inline constexpr std::string_view kMatchRegistered[] = {"MatchId"};
inline constexpr std::string_view kWheelSpun[] = {"Index"};
inline constexpr std::string_view kMatchRewards[] = {"rewards"};
inline constexpr std::string_view kMessages[] = {"Global", "Direct", "System"};
inline constexpr std::string_view kMessageSent[] = {"messageData"};
// One message of the board, inside the message lists and the sent message.
inline constexpr std::string_view kMessage[] = {"Id", "SenderName", "SenderAvatar", "Sender", "Message",
                                                "Target", "TargetType", "CreateDate"};
}  // namespace fields

// In the order of the numbers.
inline constexpr ApiCallInfo kApiCalls[] = {
    {ApiCallId::GetGameConfig, "GetGameConfig", true, {}, AnswerShape::Text, {}},
    {ApiCallId::SignIn, "SignIn", true, fields::kSignIn, AnswerShape::Text, {}},
    {ApiCallId::SignUp, "SignUp", true, fields::kSignUp, AnswerShape::Text, {}},
    {ApiCallId::SignOut, "SignOut", true, fields::kToken, AnswerShape::Text, {}},
    {ApiCallId::GetUserData, "GetUserData", true, fields::kToken, AnswerShape::Record, fields::kUserData},
    {ApiCallId::SetUserData, "SetUserData", true, fields::kSetUserData, AnswerShape::Text, {}},
    {ApiCallId::GetLeaderboard, "GetLeaderboard", true, fields::kToken, AnswerShape::RecordList, fields::kLeaderboardRow},
    {ApiCallId::UpdateLeaderboardValue, "UpdateLeaderboardValue", false, {}, AnswerShape::Unread, {}},
    {ApiCallId::VerifyToken, "VerifyToken", true, fields::kToken, AnswerShape::Unread, {}},
    {ApiCallId::RegisterMatch, "RegisterMatch", true, fields::kRegisterMatch, AnswerShape::Record, fields::kMatchRegistered},
    {ApiCallId::UpdateMatch, "UpdateMatch", true, fields::kUpdateMatch, AnswerShape::Text, {}},
    {ApiCallId::ReviewApp, "ReviewApp", false, {}, AnswerShape::Unread, {}},
    {ApiCallId::RegisterEvent, "RegisterEvent", true, fields::kRegisterEvent, AnswerShape::Text, {}},
    {ApiCallId::BuySkill, "BuySkill", true, fields::kBuySkill, AnswerShape::Text, {}},
    {ApiCallId::SpinWheel, "SpinWheel", true, fields::kSpinWheel, AnswerShape::Record, fields::kWheelSpun},
    {ApiCallId::GetMatchRewards, "GetMatchRewards", true, fields::kGetMatchRewards, AnswerShape::Record, fields::kMatchRewards},
    {ApiCallId::GetMessages, "GetMessages", true, fields::kToken, AnswerShape::Record, fields::kMessages},
    {ApiCallId::SendMessage, "SendMessage", true, fields::kSendMessage, AnswerShape::Record, fields::kMessageSent},
    {ApiCallId::SetOnlineStatus, "SetOnlineStatus", true, fields::kSetOnlineStatus, AnswerShape::Unread, {}},
    {ApiCallId::ResetPassword, "ResetPassword", true, fields::kResetPassword, AnswerShape::Unread, {}},
};

// The call of that `api` name (exact letter case), or nullptr.
const ApiCallInfo* FindApiCall(std::string_view name);
// Every id of ApiCallId is in the table.
const ApiCallInfo& ApiCallOf(ApiCallId id);

// The table as {value, name} entries of another name table's type (the client's enum names).
template <class Entry> constexpr std::array<Entry, std::size(kApiCalls)> ApiCallEntries() {
    std::array<Entry, std::size(kApiCalls)> entries{};
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i] = Entry{kApiCalls[i].id, kApiCalls[i].name};
    return entries;
}

}  // namespace Quillmoor::Lanefall::Protocol
