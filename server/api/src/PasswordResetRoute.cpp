/*
 * Turns an HTTP request into a call of CompletePasswordReset and the outcome into a JSON answer. A
 * wrong method gets status 405; later failures answer 200 and are told apart by the body.
 */
#include "server/api/src/PasswordResetRoute.h"

#include <nlohmann/json.hpp>

#include "server/api/src/ApiDispatcher.h"
#include "server/api/src/ApiError.h"
#include "server/api/src/Logger.h"
#include "server/api/src/RequestReader.h"

namespace Quillmoor::Lanefall::Api {

HttpResponse PasswordResetRoute::Answer(AccountService& accounts, const HttpRequest& request) {
    if (request.method != "POST") return {405, "application/json; charset=utf-8", ApiDispatcher::Failure("use POST")};
    try {
        // These arguments turn off parse exceptions: bad JSON comes back as a discarded value.
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        if (body.is_discarded()) throw ApiError("body is not JSON");
        const RequestReader r(body, "request");
        const bool changed = accounts.CompletePasswordReset(r.String("email"), r.String("code"), r.String("password"));
        return {200, "application/json; charset=utf-8",
                changed ? ApiDispatcher::Success("password changed")
                        : ApiDispatcher::Failure("the code is wrong, used or expired")};
    } catch (const ApiError& e) {
        return {200, "application/json; charset=utf-8", ApiDispatcher::Failure(e.what())};
    } catch (const std::exception& e) {
        // The details go to the log and the client gets a general text, whereas an ApiError's own
        // text is sent to the client.
        Logger::Error(std::string("password reset completion failed: ") + e.what());
        return {200, "application/json; charset=utf-8", ApiDispatcher::Failure("server error")};
    }
}

}  // namespace Quillmoor::Lanefall::Api
