// POST /account/reset-password/complete with the JSON {"email", "code", "password"}: the second
// half of a password reset, outside the client's call table (the code arrives by mail and is typed
// into a page or a tool). Answers the ResponseData shape {"status":..,"data":text}, plain JSON
// without the request envelope's obfuscation.
#pragma once
#include "server/api/src/AccountService.h"
#include "server/api/src/HttpServer.h"

namespace Quillmoor::Lanefall::Api {

class PasswordResetRoute {
public:
    static constexpr const char* kPath = "/account/reset-password/complete";

    static HttpResponse Answer(AccountService& accounts, const HttpRequest& request);
};

}  // namespace Quillmoor::Lanefall::Api
