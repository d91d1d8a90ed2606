#include "server/api/src/SignInLimiter.h"

#include "server/api/src/SqlDialect.h"
#include "server/api/src/WriteTransaction.h"

namespace Quillmoor::Lanefall::Api {

namespace {
std::string EmailScope(const std::string& key) { return "email:" + key; }
std::string AddressScope(const std::string& address) { return "address:" + address; }
}  // namespace

SignInLimiter::SignInLimiter(ServerSettings::SignInLimits limits, Clock clock)
    : limits_(limits), clock_(std::move(clock)) {}

int SignInLimiter::Failures(soci::session& sql, const std::string& scope) const {
    const long long since = clock_() - limits_.windowSeconds;
    int count = 0;
    sql << "SELECT COUNT(*) FROM sign_in_failures WHERE scope = :s AND failed_at > :t", soci::use(scope),
        soci::use(since), soci::into(count);
    return count;
}

bool SignInLimiter::Allowed(soci::session& sql, const std::string& emailKey, const std::string& address) const {
    return Failures(sql, EmailScope(emailKey)) < limits_.maxFailuresPerEmail &&
           Failures(sql, AddressScope(address)) < limits_.maxFailuresPerAddress;
}

std::optional<SignInLimiter::Reservation> SignInLimiter::Reserve(soci::session& sql, Dialect dialect,
                                                                 const std::string& emailKey,
                                                                 const std::string& address) const {
    WriteTransaction transaction(sql, dialect);
    SqlDialect::LockSignInFailures(sql, dialect);
    if (!Allowed(sql, emailKey, address)) return std::nullopt;
    const long long now = clock_();
    const long long expired = now - limits_.windowSeconds;
    const std::string email = EmailScope(emailKey);
    const std::string where = AddressScope(address);
    Reservation reservation;
    sql << "DELETE FROM sign_in_failures WHERE failed_at <= :t", soci::use(expired);
    sql << "INSERT INTO sign_in_failures (scope, failed_at) VALUES (:s, :t) RETURNING id", soci::use(email),
        soci::use(now), soci::into(reservation.emailRow);
    sql << "INSERT INTO sign_in_failures (scope, failed_at) VALUES (:s, :t) RETURNING id", soci::use(where),
        soci::use(now), soci::into(reservation.addressRow);
    transaction.Commit();
    return reservation;
}

void SignInLimiter::Succeeded(soci::session& sql, const std::string& emailKey, const Reservation& reservation) const {
    const std::string scope = EmailScope(emailKey);
    sql << "DELETE FROM sign_in_failures WHERE scope = :s", soci::use(scope);
    sql << "DELETE FROM sign_in_failures WHERE id = :i", soci::use(reservation.addressRow);
}

}  // namespace Quillmoor::Lanefall::Api
