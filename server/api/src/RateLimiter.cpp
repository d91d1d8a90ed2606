/*
 * Keeps one row per scope, which Take counts up in a single upsert and Available only reads. Both
 * find the current window through WindowStart, so they agree on which count is valid.
 */
#include "server/api/src/RateLimiter.h"

namespace Quillmoor::Lanefall::Api {

long long RateLimiter::WindowStart(const ServerSettings::RateLimit& limit) const {
    const long long now = clock_();
    // Windows are aligned to the clock, not to the first use: with 60 seconds, 125 gives 120, and
    // the row expires at 180. windowSeconds must not be 0.
    return now - now % limit.windowSeconds;
}

bool RateLimiter::Take(soci::session& sql, const std::string& scope, const ServerSettings::RateLimit& limit) const {
    if (limit.count <= 0) return true;
    const long long window = WindowStart(limit);
    const long long expiresAt = window + limit.windowSeconds;
    int used = 0;
    sql << "INSERT INTO rate_limits (scope, window_start, used, expires_at) VALUES (:s, :w, 1, :e)"
           " ON CONFLICT (scope) DO UPDATE SET"
           " used = CASE WHEN rate_limits.window_start = excluded.window_start THEN rate_limits.used + 1 ELSE 1 END,"
           " window_start = excluded.window_start, expires_at = excluded.expires_at RETURNING used",
        soci::use(scope), soci::use(window), soci::use(expiresAt), soci::into(used);
    // fetch_add returns the value before adding, so the 512th use of this object is the first to
    // prune.
    if (uses_.fetch_add(1, std::memory_order_relaxed) % kPruneEvery == kPruneEvery - 1) Prune(sql);
    return used <= limit.count;
}

long long RateLimiter::Prune(soci::session& sql) const {
    const long long now = clock_();
    soci::statement st = (sql.prepare << "DELETE FROM rate_limits WHERE expires_at <= :t", soci::use(now));
    st.execute(true);
    return st.get_affected_rows();
}

bool RateLimiter::Available(soci::session& sql, const std::string& scope, const ServerSettings::RateLimit& limit) const {
    if (limit.count <= 0) return true;
    const long long window = WindowStart(limit);
    int used = 0;
    sql << "SELECT used FROM rate_limits WHERE scope = :s AND window_start = :w", soci::use(scope), soci::use(window),
        soci::into(used);
    // No row for this window means no use yet. The test is strict because the next use is not
    // counted yet: with a limit of 3, a count of 2 passes and 3 does not.
    return !sql.got_data() || used < limit.count;
}

}  // namespace Quillmoor::Lanefall::Api
