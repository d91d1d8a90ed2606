// Slows password guessing without locking the owner out. Failed sign-ins are recorded in the
// database per (e-mail, client address) pair, per e-mail and per address. A pair gets a few free
// failures, then each further attempt waits twice as long as the one before (capped); the e-mail
// and the address have only loose ceilings over the window, so a stranger's guesses cannot lock
// the owner out at home and one address's failures do not lock out everyone behind it. Kept in the
// database so that several server instances share the count. Every attempt is counted as a failure
// before its password is checked, under one lock, so that concurrent guesses cannot all pass while
// the slow hash runs; a correct password then takes its attempt back.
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
    SignInLimiter(ServerSettings::SignInLimits limits, ServerSettings::SignInDelay delay, Clock clock);

    // An attempt counted in advance: its failure rows, kept if the password is wrong.
    struct Reservation {
        long long emailRow = 0;
        long long addressRow = 0;
    };

    // Checks the limits and, when allowed, records the attempt as a failure, atomically (its own
    // write transaction); nullopt when refused.
    std::optional<Reservation> Reserve(soci::session& sql, Dialect dialect, const std::string& emailKey,
                                       const std::string& address) const;
    // A correct password: the attempt was no failure, and the e-mail's and the pair's earlier
    // failures are forgiven (not the address's).
    void Succeeded(soci::session& sql, const std::string& emailKey, const std::string& address,
                   const Reservation& reservation) const;
    // Seconds a pair with `failures` recent failures waits after the last of them.
    std::int64_t DelayAfter(int failures) const;

private:
    bool Allowed(soci::session& sql, const std::string& emailKey, const std::string& address) const;
    int Failures(soci::session& sql, const std::string& scope) const;

    ServerSettings::SignInLimits limits_;
    ServerSettings::SignInDelay delay_;
    Clock clock_;
};

}  // namespace Quillmoor::Lanefall::Api
