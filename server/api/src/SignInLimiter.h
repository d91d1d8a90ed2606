// Slows password guessing: failed sign-ins are recorded in the database per e-mail and per client
// address, and a scope with too many failures inside the window is refused until old ones age out.
// Kept in the database so that several server instances share the count.
#pragma once
#include <string>

#include <soci/soci.h>

#include "server/api/src/Clock.h"
#include "server/api/src/ServerSettings.h"

namespace Quillmoor::Lanefall::Api {

class SignInLimiter {
public:
    SignInLimiter(ServerSettings::SignInLimits limits, Clock clock);

    // False when either the e-mail or the address has used up its failures in the window.
    bool Allowed(soci::session& sql, const std::string& emailKey, const std::string& address) const;
    void RecordFailure(soci::session& sql, const std::string& emailKey, const std::string& address) const;
    // A correct password forgives the e-mail's earlier failures (not the address's).
    void ClearEmail(soci::session& sql, const std::string& emailKey) const;

private:
    int Failures(soci::session& sql, const std::string& scope) const;

    ServerSettings::SignInLimits limits_;
    Clock clock_;
};

}  // namespace Quillmoor::Lanefall::Api
