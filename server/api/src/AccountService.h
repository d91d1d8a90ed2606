// Accounts and sessions: sign-up, sign-in with argon2id and rate limits, tokens whose ids are kept
// in the sessions table so that sign-out (and a password reset) revokes them, and password resets
// by a one-time code that goes out through the mail outbox.
#pragma once
#include <cstdint>
#include <string>

#include "server/api/src/Clock.h"
#include "server/api/src/Database.h"
#include "server/api/src/PasswordHasher.h"
#include "server/api/src/ProfileService.h"
#include "server/api/src/ServerSettings.h"
#include "server/api/src/SignInLimiter.h"
#include "server/api/src/TokenService.h"

namespace Quillmoor::Lanefall::Api {

class AccountService {
public:
    AccountService(Database& database, const ServerSettings& settings, const PasswordHasher& hasher,
                   const TokenService& tokens, ProfileService& profiles, Clock clock);

    // Creates the account with its starter profile; throws ApiError when a rule fails or the e-mail
    // or user name is taken (in any letter case).
    void SignUp(const std::string& email, const std::string& username, const std::string& password);
    // A new session token; throws ApiError for a wrong e-mail or password (one message for both) or
    // while the e-mail or the client address is over its failure limit.
    std::string SignIn(const std::string& email, const std::string& password, const std::string& clientAddress);
    // The user id of a valid, unrevoked token; throws ApiError("invalid token") otherwise.
    std::int64_t Authenticate(const std::string& token);
    // Revokes the token; throws ApiError when it was not valid.
    void SignOut(const std::string& token);
    // Queues a reset code for the account of this e-mail, if there is one; the caller answers the
    // same either way. Throws ApiError only for a malformed address.
    void RequestPasswordReset(const std::string& email);
    // Sets a new password when the code is the newest unused, unexpired one of the account; uses it
    // up and revokes every session. False when the code does not fit.
    bool CompletePasswordReset(const std::string& email, const std::string& code, const std::string& newPassword);

private:
    Database& database_;
    const ServerSettings& settings_;
    const PasswordHasher& hasher_;
    const TokenService& tokens_;
    ProfileService& profiles_;
    SignInLimiter limiter_;
    Clock clock_;
};

}  // namespace Quillmoor::Lanefall::Api
