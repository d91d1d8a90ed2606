/*
 * Counts sign-in attempts as rows of sign_in_failures under three scopes: e-mail, address and the
 * pair of both. The caller runs Reserve before the password check and Succeeded only after a
 * correct password; after a wrong one the rows simply stay. Reserve asks Allowed, which uses
 * Failures for the counts and DelayAfter for the wait. The object itself holds only limits and a
 * clock, so the shared state is all in the table.
 */
#include "server/api/src/SignInLimiter.h"

#include <algorithm>

#include "server/api/src/SqlDialect.h"
#include "server/api/src/WriteTransaction.h"

namespace Quillmoor::Lanefall::Api {

namespace {
std::string EmailScope(const std::string& key) { return "email:" + key; }
std::string AddressScope(const std::string& address) { return "address:" + address; }
// The address first: it has no "|", so no two pairs share a scope.
std::string PairScope(const std::string& key, const std::string& address) { return "pair:" + address + "|" + key; }
}  // namespace

SignInLimiter::SignInLimiter(ServerSettings::SignInLimits limits, ServerSettings::SignInDelay delay, Clock clock)
    : limits_(limits), delay_(delay), clock_(std::move(clock)) {}

// A row exactly windowSeconds old no longer counts, which matches the <= of the DELETE in Reserve:
// with a window of 900 at time 10000, a row from 9100 is out and one from 9101 is in.
int SignInLimiter::Failures(soci::session& sql, const std::string& scope) const {
    const long long since = clock_() - limits_.windowSeconds;
    int count = 0;
    sql << "SELECT COUNT(*) FROM sign_in_failures WHERE scope = :s AND failed_at > :t", soci::use(scope),
        soci::use(since), soci::into(count);
    return count;
}

std::int64_t SignInLimiter::DelayAfter(int failures) const {
    if (failures < delay_.freeFailures) return 0;
    // With the defaults, 3 failures wait 2 seconds, 4 wait 4, and 12 would wait 2 << 9 = 1024 but
    // are capped at 900. Limiting the doublings to 40 keeps the shift inside 64 bits for long runs
    // of failures.
    const int doublings = std::min(failures - delay_.freeFailures, 40);
    return std::min<std::int64_t>(delay_.baseDelaySeconds << doublings, delay_.maxDelaySeconds);
}

bool SignInLimiter::Allowed(soci::session& sql, const std::string& emailKey, const std::string& address) const {
    if (Failures(sql, EmailScope(emailKey)) >= limits_.maxFailuresPerEmail ||
        Failures(sql, AddressScope(address)) >= limits_.maxFailuresPerAddress)
        return false;
    const std::string pair = PairScope(emailKey, address);
    const int failures = Failures(sql, pair);
    if (failures < delay_.freeFailures) return true;
    long long last = 0;
    sql << "SELECT MAX(failed_at) FROM sign_in_failures WHERE scope = :s", soci::use(pair), soci::into(last);
    return clock_() >= last + DelayAfter(failures);
}

std::optional<SignInLimiter::Reservation> SignInLimiter::Reserve(soci::session& sql, Dialect dialect,
                                                                 const std::string& emailKey,
                                                                 const std::string& address) const {
    WriteTransaction transaction(sql, dialect);
    // The lock must precede Allowed, or two attempts could read the same count and both pass. A
    // refusal returns before any row is written.
    SqlDialect::LockSignInFailures(sql, dialect);
    if (!Allowed(sql, emailKey, address)) return std::nullopt;
    const long long now = clock_();
    const long long expired = now - limits_.windowSeconds;
    const std::string email = EmailScope(emailKey);
    const std::string where = AddressScope(address);
    const std::string pair = PairScope(emailKey, address);
    Reservation reservation;
    sql << "DELETE FROM sign_in_failures WHERE failed_at <= :t", soci::use(expired);
    sql << "INSERT INTO sign_in_failures (scope, failed_at) VALUES (:s, :t) RETURNING id", soci::use(email),
        soci::use(now), soci::into(reservation.emailRow);
    sql << "INSERT INTO sign_in_failures (scope, failed_at) VALUES (:s, :t) RETURNING id", soci::use(where),
        soci::use(now), soci::into(reservation.addressRow);
    // No id is kept for this row, because Succeeded deletes the pair's whole scope.
    sql << "INSERT INTO sign_in_failures (scope, failed_at) VALUES (:s, :t)", soci::use(pair), soci::use(now);
    transaction.Commit();
    return reservation;
}

void SignInLimiter::Succeeded(soci::session& sql, const std::string& emailKey, const std::string& address,
                              const Reservation& reservation) const {
    const std::string pair = PairScope(emailKey, address);
    const std::string email = EmailScope(emailKey);
    // The address loses just the row of this attempt: with 5 earlier failures and this reservation
    // it goes from 6 back to 5.
    sql << "DELETE FROM sign_in_failures WHERE scope = :s OR scope = :e OR id = :i", soci::use(pair), soci::use(email),
        soci::use(reservation.addressRow);
}

}  // namespace Quillmoor::Lanefall::Api
