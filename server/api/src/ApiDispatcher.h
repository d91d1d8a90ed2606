// The one API endpoint: undoes the body's obfuscation, reads the RequestData envelope, finds the
// call by its `api` name in the call table, authenticates `data.token` for calls that carry one,
// and answers the ResponseData envelope {"status":..,"data":..} (status first, as the client's
// failure check reads the first characters).
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/api/src/AccountService.h"
#include "server/api/src/AnswerData.h"
#include "server/api/src/Envelope.h"
#include "server/api/src/EventLog.h"
#include "server/api/src/GameConfigStore.h"
#include "server/api/src/MatchService.h"
#include "server/api/src/MessageService.h"
#include "server/api/src/ProfileService.h"
#include "server/api/src/WheelService.h"
#include "server/api/src/RequestReader.h"

namespace Quillmoor::Lanefall::Api {

class ApiDispatcher {
public:
    struct Context {
        std::string clientAddress;
        // The authenticated user for calls with a token; 0 otherwise.
        std::int64_t userId = 0;
        // For calls that check the session themselves: the token's session id, whose session row is
        // not read yet (userId is then the token's claim, and the handler's query must confirm it).
        std::string uncheckedSessionId;
    };
    // Reads the payload (null for calls without one) and returns the answer's data; throws ApiError.
    using Handler = std::function<AnswerData(const nlohmann::json& data, const Context& context)>;
    // A handler that answers later without blocking its thread: it calls `reply` once with a
    // function giving the answer's data (or throwing as a Handler would). It returns false, without
    // calling `reply`, when it cannot run on this thread; the call then goes to the Handler.
    using AsyncHandler = std::function<bool(const Context& context, const ProfileService::Reply& reply)>;
    struct Call {
        std::string api;
        // The payload derives from AuthRequest: its token must be valid before the handler runs.
        bool needsToken;
        Handler handler;
        // Runs a password hash: slow on purpose, so the server gives it threads of its own.
        bool hashesPassword = false;
        // The handler's own query checks the session, saving the token check's round trip to the
        // database on the most frequent call.
        bool checksSession = false;
        // Set for the calls that can wait on the database without blocking (see AsyncHandler).
        AsyncHandler asyncHandler;
    };
    // The HTTP status goes with the body: 503 when the database failed, so monitors and load
    // balancers see the outage that the envelope's "server error" tells the client.
    struct Answer {
        int status = 200;
        std::string body;
    };
    // A body read as far as finding its call (cheap); Run does the rest.
    struct Request {
        nlohmann::json envelope;
        const Call* call = nullptr;
        std::string api = "?";
        std::string clientAddress;
        // Set when the body was refused before a call was found.
        std::optional<Answer> refused;
    };

    // What the calls answer from; all outlive the dispatcher.
    struct Services {
        AccountService& accounts;
        ProfileService& profiles;
        GameConfigStore& gameConfig;
        MatchService& matches;
        WheelService& wheel;
        MessageService& messages;
        EventLog& events;
        int leaderboardSize;
        // GetUserData on the calling thread's PostgreSQL pipeline; empty without one.
        AsyncHandler userDataAsync;
    };

    ApiDispatcher(Envelope envelope, const Services& services);

    // The answer body for one POSTed body. Never throws: every failure is {"status":false,"data":reason}.
    std::string Handle(std::string_view body, const std::string& clientAddress) const {
        return Run(Read(body, clientAddress)).body;
    }
    // Neither throws.
    Request Read(std::string_view body, const std::string& clientAddress) const;
    Answer Run(const Request& request) const;
    // For a call with an AsyncHandler: true when `done` has been or will be called with the
    // answer; false when the caller must Run it instead.
    bool RunAsync(const Request& request, const std::function<void(Answer)>& done) const;

    const std::vector<Call>& calls() const { return calls_; }

    static std::string Success(const AnswerData& data);
    static std::string Success(const nlohmann::ordered_json& data) { return Success(AnswerData(data)); }
    static std::string Failure(std::string_view reason);

private:
    // The token check of a call that needs one.
    Context Authenticated(const Request& request) const;
    // The answer of `produce`, its exceptions turned into failure answers (and logged).
    static Answer Guarded(const std::string& api, const std::function<AnswerData()>& produce);

    Envelope envelope_;
    AccountService& accounts_;
    std::vector<Call> calls_;
};

}  // namespace Quillmoor::Lanefall::Api
