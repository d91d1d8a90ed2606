// Accounts and sessions: sign-up, sign-in with argon2id and rate limits, tokens whose ids are kept
// in the sessions table so that sign-out (and a password reset) revokes them, and password resets
// by a one-time code that goes out through the mail outbox. Reset requests are handled on a
// background thread, so their answer takes as long whether or not the address has an account.
#pragma once
#include <cstdint>
#include <string>

#include "server/api/src/BackgroundWorker.h"
#include "server/api/src/Clock.h"
#include "server/api/src/Database.h"
#include "server/api/src/PasswordHasher.h"
#include "server/api/src/Outbox.h"
#include "server/api/src/ProfileService.h"
#include "server/api/src/RateLimiter.h"
#include "server/api/src/ServerSettings.h"
#include "server/api/src/SignInLimiter.h"
#include "server/api/src/TokenService.h"

namespace Quillmoor::Lanefall::Api {

class AccountService {
public:
    AccountService(Database& database, const ServerSettings& settings, const PasswordHasher& hasher,
                   const TokenService& tokens, ProfileService& profiles, Clock clock);

    // Creates the account with its starter profile (the user name in NFKC); throws ApiError when a
    // rule fails, the e-mail or user name is taken (in any letter case) or the address has signed
    // up too often.
    void SignUp(const std::string& email, const std::string& username, const std::string& password,
                const std::string& clientAddress);
    // A new session token; throws ApiError for a wrong e-mail or password (one message for both),
    // while the pair, the e-mail or the client address is over its failure limit, or when the
    // address has signed in too often.
    std::string SignIn(const std::string& email, const std::string& password, const std::string& clientAddress);
    // The user id of a valid, unrevoked token; throws ApiError("invalid token") otherwise.
    std::int64_t Authenticate(const std::string& token);
    // The token's signature and lifetime only, without the database: for calls whose own query
    // checks the session (it must exist, belong to the user and not be revoked) in the same round trip.
    TokenService::Claims VerifyToken(const std::string& token) const;
    // Revokes the token; throws ApiError when it was not valid.
    void SignOut(const std::string& token);
    // Counts the request against the address's and the e-mail's reset limits, then leaves the rest
    // to the background thread: a reset code for the account of this e-mail, if there is one, in
    // the outbox. The caller answers the same either way. Throws ApiError for a malformed address
    // or a limit reached (whether or not the account exists).
    void RequestPasswordReset(const std::string& email, const std::string& clientAddress);
    // Sets a new password when the code is the newest unused, unexpired one of the account; uses it
    // up and revokes every session. False when the code does not fit; a code that failed
    // resetCodeAttempts times is used up. Throws ApiError when the new password breaks a rule.
    bool CompletePasswordReset(const std::string& email, const std::string& code, const std::string& newPassword);
    // Returns once the reset requests made so far have been handled (tests, shutdown).
    void FinishBackgroundWork() { background_.Drain(); }

private:
    Database& database_;
    const ServerSettings& settings_;
    const PasswordHasher& hasher_;
    const TokenService& tokens_;
    ProfileService& profiles_;
    void QueueResetCode(const std::string& emailKey);

    SignInLimiter limiter_;
    RateLimiter rates_;
    Outbox outbox_;
    Clock clock_;
    // Last: its thread finishes its jobs before the members they use go away.
    BackgroundWorker background_;
};

}  // namespace Quillmoor::Lanefall::Api
