// Slows password guessing: failed sign-ins are recorded in the database per e-mail and per client
// address, and a scope with too many failures inside the window is refused until old ones age out.
// Kept in the database so that several server instances share the count. Every attempt is counted
// as a failure before its password is checked, in the same transaction as the check, so that
// concurrent guesses cannot all pass the limit while the slow hash runs; a correct password then
// takes its attempt back.
#pragma once
#include <optional>
#include <string>

#include <soci/soci.h>

#include "server/api/src/Clock.h"
#include "server/api/src/SqlDialect.h"
#include "server/api/src/ServerSettings.h"

namespace Quillmoor::Lanefall::Api {

class SignInLimiter {
public:
    SignInLimiter(ServerSettings::SignInLimits limits, Clock clock);

    // An attempt counted in advance: its failure rows, kept if the password is wrong.
    struct Reservation {
        long long emailRow = 0;
        long long addressRow = 0;
    };

    // False when either the e-mail or the address has used up its failures in the window.
    bool Allowed(soci::session& sql, const std::string& emailKey, const std::string& address) const;
    // Checks the limit and, when allowed, records the attempt as a failure, atomically (its own
    // write transaction); nullopt when refused.
    std::optional<Reservation> Reserve(soci::session& sql, Dialect dialect, const std::string& emailKey,
                                       const std::string& address) const;
    // A correct password: the attempt was no failure, and the e-mail's earlier failures are
    // forgiven (not the address's).
    void Succeeded(soci::session& sql, const std::string& emailKey, const Reservation& reservation) const;

private:
    int Failures(soci::session& sql, const std::string& scope) const;

    ServerSettings::SignInLimits limits_;
    Clock clock_;
};

}  // namespace Quillmoor::Lanefall::Api
