/*
 * Turns the body of an API call into an answer with a status code and JSON text. The constructor
 * builds one entry per row of the protocol's call table; Read decodes a body and attaches the
 * matching entry, or a ready refusal; Run or RunAsync then authenticates and calls the handler.
 * Exceptions from those steps become answers in Guarded, so handlers simply throw. A Request
 * points into the dispatcher's call list, so the dispatcher must outlive it and the list must not
 * change after construction.
 */
#include "server/api/src/ApiDispatcher.h"

#include <exception>
#include <map>
#include <stdexcept>
#include <string_view>

#include <soci/soci.h>

#include "protocol/api/ApiCalls.h"

#include "server/api/src/ApiError.h"
#include "server/api/src/Database.h"
#include "server/api/src/EnvelopeJson.h"
#include "server/api/src/Logger.h"

namespace Quillmoor::Lanefall::Api {

namespace {
using nlohmann::json;
using nlohmann::ordered_json;

// Calls the protocol names but this server does not offer; they answer status false.
ApiDispatcher::Handler Unavailable(std::string reason) {
    // The reason is captured by value because the handler outlives this function. Throwing
    // ApiError lets Guarded answer it like any other refusal.
    return [reason](const json&, const ApiDispatcher::Context&) -> ordered_json { throw ApiError(reason); };
}
}  // namespace

ApiDispatcher::ApiDispatcher(Envelope envelope, const Services& services)
    : envelope_(envelope), accounts_(services.accounts) {
    // The handlers capture these names by reference, which binds them to the service objects and
    // not to this constructor's locals. They stay usable after construction for as long as the
    // services live, so the services must outlive the dispatcher.
    AccountService& accounts = services.accounts;
    ProfileService& profiles = services.profiles;
    GameConfigStore& gameConfig = services.gameConfig;
    MatchService& matches = services.matches;
    WheelService& wheel = services.wheel;
    MessageService& messages = services.messages;
    EventLog& events = services.events;
    // A plain local number, so the leaderboard handler copies it; a reference would dangle once
    // the constructor returns.
    const int leaderboardSize = services.leaderboardSize;
    // The handlers by call name; the protocol's call table says which calls exist and need a token.
    const std::map<std::string_view, Handler> handlers = {
        {"GetGameConfig",
         [&gameConfig](const json&, const Context&) -> ordered_json { return gameConfig.Current()->text; }},
        {"SignIn",
         [&accounts](const json& data, const Context& context) -> ordered_json {
             const RequestReader r(data, "data");
             // The answer's data is the bare session token. The client address goes along because
             // sign-in limits are counted per address too.
             return accounts.SignIn(r.String("email"), r.String("password"), context.clientAddress);
         }},
        {"SignUp",
         [&accounts](const json& data, const Context& context) -> ordered_json {
             const RequestReader r(data, "data");
             accounts.SignUp(r.String("email"), r.String("username"), r.String("password"), context.clientAddress);
             return "signed up";
         }},
        {"SignOut",
         [&accounts](const json& data, const Context&) -> ordered_json {
             // The token itself is read again here, because the context carries the user id and
             // not the token that is to be revoked.
             accounts.SignOut(RequestReader(data, "data").String("token"));
             return "signed out";
         }},
        {"GetUserData",
         [&profiles](const json&, const Context& context) -> AnswerData {
             // The session behind this id has not been looked up yet, so the profile query has to
             // check it. The handler returns AnswerData, not a document, so that text already
             // written as JSON can pass through without being parsed and dumped again.
             return profiles.GetUserData(context.userId, context.uncheckedSessionId);
         }},
        {"SetUserData",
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
        {"GetLeaderboard",
         [&profiles, leaderboardSize](const json&, const Context&) -> ordered_json {
             return profiles.Leaderboard(leaderboardSize);
         }},
        {"VerifyToken", [](const json&, const Context&) -> ordered_json { return "valid"; }},
        {"RegisterMatch",
         [&matches](const json& data, const Context& context) -> ordered_json {
             const RequestReader r(data, "data");
             return matches.Register(context.userId, r.String("type"), r.String("status"), r.String("players"));
         }},
        {"UpdateMatch",
         [&matches](const json& data, const Context& context) -> ordered_json {
             const RequestReader r(data, "data");
             matches.Update(context.userId, r.String("matchId"), r.String("status"), r.String("playerWon"));
             return "updated";
         }},
        {"RegisterEvent",
         [&events](const json& data, const Context& context) -> ordered_json {
             const RequestReader r(data, "data");
             events.Record(context.userId, r.String("type"), r.String("actionType"), r.String("additionalData"));
             return "recorded";
         }},
        {"BuySkill",
         [&profiles](const json& data, const Context& context) -> ordered_json {
             profiles.BuySkill(context.userId, RequestReader(data, "data").Int("skillId"));
             return "bought";
         }},
        {"SpinWheel",
         [&wheel](const json& data, const Context& context) -> ordered_json {
             return wheel.Spin(context.userId, RequestReader(data, "data").Bool("watchedAd"));
         }},
        {"GetMatchRewards",
         [&matches](const json& data, const Context& context) -> ordered_json {
             return matches.Rewards(context.userId, RequestReader(data, "data").String("matchId"));
         }},
        {"GetMessages",
         [&messages](const json&, const Context& context) -> ordered_json { return messages.Get(context.userId); }},
        {"SendMessage",
         [&messages](const json& data, const Context& context) -> ordered_json {
             const RequestReader r(data, "data");
             return messages.Send(context.userId, r.FreeText("message"), r.String("targetType"), r.String("target"));
         }},
        {"SetOnlineStatus",
         [&messages](const json& data, const Context& context) -> ordered_json {
             messages.SetOnline(context.userId, RequestReader(data, "data").Bool("online"));
             return "saved";
         }},
        {"ResetPassword",
         [&accounts](const json& data, const Context& context) -> ordered_json {
             // A malformed address or a reached limit throws and is answered with its reason;
             // otherwise the work is left to the background thread and the handler returns without
             // waiting for it.
             accounts.RequestPasswordReset(RequestReader(data, "data").String("email"), context.clientAddress);
             // The same answer whether or not the address has an account.
             return "if the address has an account, a reset code is on its way";
         }},
    };
    // Adds exactly one entry per table row, in table order, including calls that are not offered.
    // Read finds an entry by its row index, so skipping or reordering rows here would run the
    // wrong handler.
    for (const Protocol::ApiCallInfo& info : Protocol::kApiCalls) {
        const auto handler = handlers.find(info.name);
        // An offered call without a handler stops construction, so the gap shows at start-up and
        // not at the first request. The reverse is not checked: a handler whose name is not in the
        // table is simply never reached.
        if (info.offered && handler == handlers.end())
            throw std::logic_error("no handler for the API call " + std::string(info.name));
        const std::string_view name = info.name;
        // The handler iterator is dereferenced only for offered calls, which the check above has
        // proved to have one. Only GetUserData receives the asynchronous handler; the others get
        // an empty one, which RunAsync tests for.
        calls_.push_back({std::string(name), info.NeedsToken(),
                          info.offered ? handler->second : Unavailable(std::string(name) + " is not supported"),
                          name == "SignIn" || name == "SignUp", name == "GetUserData",
                          name == "GetUserData" ? services.userDataAsync : AsyncHandler()});
    }
}

// The envelope's text around the data's own dump: what dumping {"status":true,"data":data} gives,
// without copying the data into a second document first.
std::string ApiDispatcher::Success(const AnswerData& data) {
    std::string answer = R"({"status":true,"data":)";
    // Inserted as it is, so the text must be one complete JSON value: the document "saved" gives
    // {"status":true,"data":"saved"}.
    answer += data.Text();
    answer += '}';
    return answer;
}

// Gives, for example, {"status":false,"data":"unknown api"}, with status first because the
// document is ordered. Invalid UTF-8 in the reason is replaced, since the default would throw, and
// this runs inside catch blocks where nothing further would turn that exception into an answer.
std::string ApiDispatcher::Failure(std::string_view reason) {
    ordered_json answer;
    answer["status"] = false;
    answer["data"] = reason;
    return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Reports failure through the request's refused answer instead of throwing. In that case no call
// entry has been attached, so refused must be tested before call is used, as Run and RunAsync do.
ApiDispatcher::Request ApiDispatcher::Read(std::string_view body, const std::string& clientAddress) const {
    Request request;
    request.clientAddress = clientAddress;
    try {
        request.envelope = EnvelopeJson::Parse(envelope_.Decode(body));
        if (request.envelope.is_discarded()) throw ApiError("body is not JSON");
        request.api = RequestReader(request.envelope, "request").String("api");
        const Protocol::ApiCallInfo* info = Protocol::FindApiCall(request.api);
        if (!info) throw ApiError("unknown api");
        // The calls are built in the protocol table's order.
        request.call = &calls_[static_cast<std::size_t>(info - Protocol::kApiCalls)];
    } catch (const ApiError& e) {
        request.refused = Answer{200, Failure(e.what())};
    } catch (const std::exception& e) {
        Logger::Error(std::string("reading a call failed: ") + e.what());
        // Unlike an ApiError, whose text goes back with code 200, an unexpected failure is logged
        // and the caller gets only a general message.
        request.refused = Answer{500, Failure("server error")};
    }
    return request;
}

// Builds the handler's context, throwing when a required token is refused, so callers must be
// ready to catch. A call that needs no token gets user id 0.
ApiDispatcher::Context ApiDispatcher::Authenticated(const Request& request) const {
    const json* data = RequestReader::Find(request.envelope, "data");
    // Stands in for a missing data member, so that the reader always has a JSON value to refer to.
    static const json null;
    Context context{request.clientAddress, 0};
    if (request.call->needsToken) {
        const std::string token = RequestReader(data ? *data : null, "data").String("token");
        // For such a call only the signature and lifetime are checked here, which saves a database
        // round trip. The session may still be revoked, so its id is handed on for the handler's
        // own query. The other branch checks the session at once.
        if (request.call->checksSession) {
            TokenService::Claims claims = accounts_.VerifyToken(token);
            context.userId = claims.userId;
            context.uncheckedSessionId = std::move(claims.tokenId);
        } else {
            context.userId = accounts_.Authenticate(token);
        }
    }
    return context;
}

ApiDispatcher::Answer ApiDispatcher::Run(const Request& request) const {
    if (request.refused) return *request.refused;
    return Guarded(request.api, [&] {
        const json* data = RequestReader::Find(request.envelope, "data");
        static const json null;
        // Authentication runs while the arguments are evaluated, so a refused token throws before
        // the handler's body starts. For a call marked as needing a token, a handler may therefore
        // answer with a constant, as VerifyToken's does. Both branches of the conditional are
        // existing const objects, so the data is not copied.
        return request.call->handler(data ? *data : null, Authenticated(request));
    });
}

// Returns false without calling done when the request was already refused or the call has no
// asynchronous handler; Run can answer both cases. Otherwise the handler's own result is passed
// on. When authentication fails, done is called on this thread before the function returns true.
bool ApiDispatcher::RunAsync(const Request& request, const std::function<void(Answer)>& done) const {
    if (request.refused || !request.call->asyncHandler) return false;
    Context context;
    std::exception_ptr refusal;
    try {
        context = Authenticated(request);
    } catch (...) {
        // Kept and rethrown inside Guarded below, so a refused token gets the same answer as
        // through Run. Calling done outside this try block also keeps an exception from done
        // itself from being taken for a failed authentication.
        refusal = std::current_exception();
    }
    if (refusal) {
        done(Guarded(request.api, [&]() -> ordered_json { std::rethrow_exception(refusal); }));
        return true;
    }
    // The name and done are copied because the callback may run after this function has returned
    // and the request is gone. It takes a function that produces the data, not the data itself, so
    // that a failure of the asynchronous work is thrown inside Guarded.
    return request.call->asyncHandler(context, [api = request.api, done](const std::function<AnswerData()>& produce) {
        done(Guarded(api, produce));
    });
}

// The handlers run from specific to general: soci_error is itself a std::exception and would lose
// its own treatment if the last clause came first. Building the success text is inside the try as
// well, so a failure while dumping the data is also answered.
ApiDispatcher::Answer ApiDispatcher::Guarded(const std::string& api, const std::function<AnswerData()>& produce) {
    try {
        return {200, Success(produce())};
    } catch (const ApiError& e) {
        // The message reaches the caller word for word and is not logged, so the text of an
        // ApiError must be fit for players to read.
        return {200, Failure(e.what())};
    } catch (const soci::soci_error& e) {
        // The engine's message only: SOCI's context lists the bound values (e-mail addresses,
        // password hashes), which stay out of the log.
        Logger::Error("call " + api.substr(0, 40) + " failed: " + e.get_error_message());
        return {503, Failure("server error")};
    } catch (const DatabaseUnavailable& e) {
        Logger::Error("call " + api.substr(0, 40) + " failed: " + e.what());
        // Answered like an engine error: 503 marks trouble with the database, while the 500 below
        // covers other failures.
        return {503, Failure("server error")};
    } catch (const std::exception& e) {
        // Details (library errors) stay in the log; the caller learns only that it failed.
        Logger::Error("call " + api.substr(0, 40) + " failed: " + e.what());
        return {500, Failure("server error")};
    }
}

}  // namespace Quillmoor::Lanefall::Api
