// Counts uses of something per scope (an address, a user, an e-mail key) in fixed windows kept in
// the database, so that every server instance shares them. One upsert counts and answers at once:
// concurrent requests can never all pass a limit. A limit whose count is 0 is off. Every scope ever
// limited (any address, any e-mail a reset was asked for) has a row, so rows whose window has ended,
// whose counts no longer matter, are deleted every kPruneEvery uses.
#pragma once
#include <atomic>
#include <string>

#include <soci/soci.h>

#include "server/api/src/Clock.h"
#include "server/api/src/ServerSettings.h"

namespace Quillmoor::Lanefall::Api {

class RateLimiter {
public:
    static constexpr unsigned kPruneEvery = 512;

    explicit RateLimiter(Clock clock) : clock_(std::move(clock)) {}

    // Counts one use of `scope`; false when it is over the limit (the refused use counts too, so
    // hammering does not shorten the wait).
    bool Take(soci::session& sql, const std::string& scope, const ServerSettings::RateLimit& limit) const;
    // Whether one more use would pass, counting nothing.
    bool Available(soci::session& sql, const std::string& scope, const ServerSettings::RateLimit& limit) const;
    // Deletes the rows of every ended window; returns how many went.
    long long Prune(soci::session& sql) const;

private:
    long long WindowStart(const ServerSettings::RateLimit& limit) const;

    Clock clock_;
    mutable std::atomic<unsigned> uses_{0};
};

}  // namespace Quillmoor::Lanefall::Api
