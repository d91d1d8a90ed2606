#include "ApiDispatcher.h"

#include "ApiError.h"
#include "Logger.h"

namespace Quillmoor::Lanefall::Api {

namespace {
using nlohmann::json;
using nlohmann::ordered_json;

// Calls the protocol names but this server does not offer (yet); they answer status false.
ApiDispatcher::Handler Unavailable(std::string reason) {
    return [reason](const json&, const ApiDispatcher::Context&) -> ordered_json { throw ApiError(reason); };
}
}  // namespace

ApiDispatcher::ApiDispatcher(Envelope envelope, AccountService& accounts, ProfileService& profiles,
                             GameConfigStore& gameConfig)
    : envelope_(envelope), accounts_(accounts) {
    // The call table: every name of the client's APIServerRequest, in its order.
    calls_ = {
        {"GetGameConfig", false,
         [&gameConfig](const json&, const Context&) -> ordered_json { return gameConfig.Current()->text; }},
        {"SignIn", false,
         [&accounts](const json& data, const Context& context) -> ordered_json {
             const RequestReader r(data, "data");
             return accounts.SignIn(r.String("email"), r.String("password"), context.clientAddress);
         }},
        {"SignUp", false,
         [&accounts](const json& data, const Context&) -> ordered_json {
             const RequestReader r(data, "data");
             accounts.SignUp(r.String("email"), r.String("username"), r.String("password"));
             return "signed up";
         }},
        {"SignOut", true,
         [&accounts](const json& data, const Context&) -> ordered_json {
             accounts.SignOut(RequestReader(data, "data").String("token"));
             return "signed out";
         }},
        {"GetUserData", true,
         [&profiles](const json&, const Context& context) -> ordered_json { return profiles.GetUserData(context.userId); }},
        {"SetUserData", true,
         [&profiles](const json& data, const Context& context) -> ordered_json {
             const RequestReader r(data, "data");
             ProfileService::UserDataUpdate update;
             update.skills = r.String("skills");
             update.avatar = r.Int("avatar");
             update.pushNotificationUserId = r.String("pushNotificationUserId");
             update.notificationsEnabled = r.Int("notificationsEnabled");
             update.tutorialStatus = r.String("tutorialStatus");
             profiles.SetUserData(context.userId, update);
             return "saved";
         }},
        {"GetLeaderboard", true, Unavailable("GetLeaderboard is not available yet")},
        {"UpdateLeaderboardValue", false, Unavailable("UpdateLeaderboardValue is not supported")},
        {"VerifyToken", true, [](const json&, const Context&) -> ordered_json { return "valid"; }},
        {"RegisterMatch", true, Unavailable("RegisterMatch is not available yet")},
        {"UpdateMatch", true, Unavailable("UpdateMatch is not available yet")},
        {"ReviewApp", false, Unavailable("ReviewApp is not supported")},
        {"RegisterEvent", true, Unavailable("RegisterEvent is not available yet")},
        {"BuySkill", true,
         [&profiles](const json& data, const Context& context) -> ordered_json {
             profiles.BuySkill(context.userId, RequestReader(data, "data").Int("skillId"));
             return "bought";
         }},
        {"SpinWheel", true, Unavailable("SpinWheel is not available yet")},
        {"GetMatchRewards", true, Unavailable("GetMatchRewards is not available yet")},
        {"GetMessages", true, Unavailable("GetMessages is not available yet")},
        {"SendMessage", true, Unavailable("SendMessage is not available yet")},
        {"SetOnlineStatus", true, Unavailable("SetOnlineStatus is not available yet")},
        {"ResetPassword", false,
         [&accounts](const json& data, const Context&) -> ordered_json {
             accounts.RequestPasswordReset(RequestReader(data, "data").String("email"));
             // The same answer whether or not the address has an account.
             return "if the address has an account, a reset code is on its way";
         }},
    };
}

std::string ApiDispatcher::Success(const ordered_json& data) {
    ordered_json answer;
    answer["status"] = true;
    answer["data"] = data;
    return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string ApiDispatcher::Failure(std::string_view reason) {
    ordered_json answer;
    answer["status"] = false;
    answer["data"] = reason;
    return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string ApiDispatcher::Handle(std::string_view body, const std::string& clientAddress) const {
    std::string api = "?";
    try {
        const json envelope = json::parse(envelope_.Decode(body), nullptr, false);
        if (envelope.is_discarded()) throw ApiError("body is not JSON");
        const RequestReader reader(envelope, "request");
        api = reader.String("api");
        const Call* call = nullptr;
        for (const Call& candidate : calls_)
            if (candidate.api == api) call = &candidate;
        if (!call) throw ApiError("unknown api");
        const json* data = RequestReader::Find(envelope, "data");
        static const json null;
        Context context{clientAddress, 0};
        if (call->needsToken) context.userId = accounts_.Authenticate(RequestReader(data ? *data : null, "data").String("token"));
        return Success(call->handler(data ? *data : null, context));
    } catch (const ApiError& e) {
        return Failure(e.what());
    } catch (const std::exception& e) {
        // Details (SQL, library errors) stay in the log; the caller learns only that it failed.
        Logger::Error("call " + api.substr(0, 40) + " failed: " + e.what());
        return Failure("server error");
    }
}

}  // namespace Quillmoor::Lanefall::Api
