/*
 * Creates accounts, signs players in and out, checks their tokens and resets forgotten passwords.
 * Sign-up, sign-in and reset requests pass a rate limit per client address first, and slow
 * password hashing is kept out of the write transactions. A sign-in gives a token and a row in
 * sessions under the token's id; Authenticate needs both, so setting revoked_at on the row ends a
 * token before it expires. A reset runs in two halves: a background task stores a hashed code and
 * queues the mail, and CompletePasswordReset later uses the code up. Refusals reach the caller as
 * ApiError or, for a wrong reset code, as false.
 */
#include "server/api/src/AccountService.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "server/api/src/AccountRules.h"
#include "server/api/src/ApiError.h"
#include "server/api/src/Logger.h"
#include "server/api/src/PooledSession.h"
#include "server/api/src/ReusedStatement.h"
#include "server/api/src/WriteTransaction.h"

namespace Quillmoor::Lanefall::Api {

namespace {
// One text serves both an unknown address and a wrong password, so the answer does not tell which
// it was.
const char* const kWrongCredentials = "wrong e-mail or password";
const char* const kTooManyFailures = "too many failed sign-ins, try again later";
const char* const kTooManySignIns = "too many sign-ins from this address, try again later";
const char* const kTooManySignUps = "too many sign-ups from this address, try again later";
const char* const kTooManyResets = "too many password resets, try again later";

// Returns 64 lower-case hex digits for the 32 digest bytes, high half first: AF becomes "af". The
// same form is stored and compared for reset codes.
std::string Sha256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 15];
    }
    return hex;
}

// Eight characters of an alphabet without look-alikes; 32 symbols, so a byte's low five bits are unbiased.
std::string NewResetCode() {
    static const char alphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    unsigned char raw[8];
    // Without random bytes no code is made at all, as raw would be uninitialised.
    if (RAND_bytes(raw, sizeof raw) != 1) throw std::runtime_error("no random bytes for a reset code");
    std::string code;
    // Each byte gives one symbol: 37 & 31 is 5, which picks "5". Eight symbols make 40 random
    // bits.
    for (unsigned char c : raw) code += alphabet[c & 31];
    return code;
}

// Turns a reason from AccountRules into the error for the player; an empty optional passes.
void Require(const std::optional<std::string>& problem) {
    if (problem) throw ApiError(*problem);
}

// Every call with a token runs this.
struct SessionLookup : ReusedStatement {
    // The prepared statement is bound to these members by reference. A caller sets jti before each
    // run and reads the others after it, and the object must stay in place as long as the
    // statement lives.
    std::string jti;
    long long owner = 0;
    long long revokedAt = 0;
    // i_null means that revoked_at is NULL, so the session has not been revoked.
    soci::indicator revoked = soci::i_null;
    void Prepare(soci::session& sql) override {
        statement_.emplace((sql.prepare << "SELECT user_id, revoked_at FROM sessions WHERE jti = :j", soci::use(jti),
                            soci::into(owner), soci::into(revokedAt, revoked)));
    }
};
}  // namespace

// clock is moved from only in the last initialiser, after the limiter, the rates and the outbox
// have received it. Members are initialised in the order the class declares them, so clock_ has to
// stay declared after those three.
AccountService::AccountService(Database& database, const ServerSettings& settings, const PasswordHasher& hasher,
                               const TokenService& tokens, ProfileService& profiles, Clock clock)
    : database_(database), settings_(settings), hasher_(hasher), tokens_(tokens), profiles_(profiles),
      limiter_(settings.signInLimits, settings.signInDelay, clock), rates_(clock),
      outbox_(database, settings.mail, clock), clock_(std::move(clock)) {
    // Whatever a previous run could not send.
    background_.Post([this] { outbox_.Flush(); });
}

void AccountService::SignUp(const std::string& email, const std::string& rawUsername, const std::string& password,
                            const std::string& clientAddress) {
    {
        // Every answer counts, so the "already registered" answers cannot be collected in bulk.
        PooledSession sql(database_);
        // This session lives only in the inner block, so none is held during the slow hash below.
        if (!rates_.Take(sql, "sign-up:" + clientAddress, settings_.accountLimits.signUpsPerAddress))
            throw ApiError(kTooManySignUps);
    }
    Require(AccountRules::CheckEmail(email));
    Require(AccountRules::CheckUsername(rawUsername));
    Require(AccountRules::CheckPassword(password));
    // The key is built from the normalised name, so full-width and plain letters that normalise to
    // the same name collide.
    const std::string username = AccountRules::NormalizeName(rawUsername);
    const std::string emailKey = AccountRules::Key(email);
    const std::string usernameKey = AccountRules::Key(username);
    // Hashing is slow on purpose; it happens before the write lock is taken.
    const std::string hash = hasher_.Hash(password);
    const long long now = clock_();

    PooledSession sql(database_);
    WriteTransaction transaction(sql, database_.dialect());
    // The unique keys decide between two concurrent sign-ups of one address or name; the reason is
    // read afterwards, when the winner's row is visible.
    long long userId = 0;
    // On a conflict with either unique key nothing is inserted and RETURNING gives no row, which
    // got_data() reports below.
    sql << "INSERT INTO users (email, email_key, username, username_key, password_hash, created_at)"
           " VALUES (:e, :ek, :n, :nk, :h, :t) ON CONFLICT DO NOTHING RETURNING id",
        soci::use(email), soci::use(emailKey), soci::use(username), soci::use(usernameKey), soci::use(hash),
        soci::use(now), soci::into(userId);
    if (!sql.got_data()) {
        int taken = 0;
        sql << "SELECT COUNT(*) FROM users WHERE email_key = :e", soci::use(emailKey), soci::into(taken);
        // When both the address and the name are taken, the address is the one reported.
        throw ApiError(taken > 0 ? "e-mail already registered" : "user name already taken");
    }
    // Uses the same session and transaction as the insert, so an account is not committed without
    // its starter profile.
    profiles_.CreateStarterProfile(sql, userId);
    transaction.Commit();
    Logger::Info("account " + std::to_string(userId) + " created");
}

// Runs in three steps: limits and lookup in one session, the slow hash check with no session held,
// then the bookkeeping and the new token in a second session.
std::string AccountService::SignIn(const std::string& email, const std::string& password,
                                   const std::string& clientAddress) {
    const std::string emailKey = AccountRules::Key(email);
    long long userId = 0;
    std::string hash;
    SignInLimiter::Reservation attempt;
    {
        PooledSession sql(database_);
        // Checked before the slow hash, counted only once the password proves right.
        if (!rates_.Available(sql, "sign-in:" + clientAddress, settings_.accountLimits.signInsPerAddress))
            throw ApiError(kTooManySignIns);
        // The attempt is booked before the password is checked and is taken back only by
        // Succeeded, so parallel guesses count while they are still being verified.
        const auto reserved = limiter_.Reserve(sql, database_.dialect(), emailKey, clientAddress);
        if (!reserved) {
            Logger::Warning("sign-in refused: too many failures for an e-mail from " + clientAddress);
            throw ApiError(kTooManyFailures);
        }
        attempt = *reserved;
        soci::indicator found = soci::i_null;
        // System accounts are filtered out here and look exactly like an unknown address.
        sql << "SELECT id, password_hash FROM users WHERE email_key = :e AND is_system = 0", soci::use(emailKey),
            soci::into(userId, found), soci::into(hash);
        // An empty hash is the mark for "no such account" in the check below.
        if (!sql.got_data()) hash.clear();
    }
    // For an unknown account the comma expression still runs VerifyNothing and then yields false,
    // so that case does not skip the hashing step and answer early.
    const bool good = hash.empty() ? (hasher_.VerifyNothing(password), false) : hasher_.Verify(hash, password);

    // A wrong password leaves the attempt counted as the failure it is.
    if (!good) throw ApiError(kWrongCredentials);
    // Only here is the password both known in plain text and proven right, so this is the moment
    // to bring an old hash up to the current settings.
    const std::string rehashed = hasher_.NeedsRehash(hash) ? hasher_.Hash(password) : std::string();
    PooledSession sql(database_);
    if (!rehashed.empty())
        sql << "UPDATE users SET password_hash = :h WHERE id = :i", soci::use(rehashed), soci::use(userId);
    limiter_.Succeeded(sql, emailKey, clientAddress, attempt);
    // Can fail although Available said yes before: other sign-ins from this address may have used
    // up the allowance during the hash check.
    if (!rates_.Take(sql, "sign-in:" + clientAddress, settings_.accountLimits.signInsPerAddress))
        throw ApiError(kTooManySignIns);
    const TokenService::Issued issued = tokens_.Issue(userId);
    const long long issuedAt = issued.claims.issuedAt;
    const long long expiresAt = issued.claims.expiresAt;
    // Clears out this user's expired rows only; sessions on other devices that are still running
    // stay valid.
    sql << "DELETE FROM sessions WHERE user_id = :u AND expires_at <= :t", soci::use(userId), soci::use(issuedAt);
    // Authenticate looks the token up by this jti, so a token without its row would be refused.
    sql << "INSERT INTO sessions (jti, user_id, issued_at, expires_at) VALUES (:j, :u, :i, :e)",
        soci::use(issued.claims.tokenId), soci::use(userId), soci::use(issuedAt), soci::use(expiresAt);
    return issued.token;
}

// Checks the token alone and reads no session row, so a sign-out does not show here; Authenticate
// covers that.
TokenService::Claims AccountService::VerifyToken(const std::string& token) const {
    auto claims = tokens_.Verify(token);
    if (!claims) throw ApiError("invalid token");
    return std::move(*claims);
}

std::int64_t AccountService::Authenticate(const std::string& token) {
    const auto claims = tokens_.Verify(token);
    if (!claims) throw ApiError("invalid token");
    PooledSession sql(database_);
    // The statement object is reused across calls, so jti must be set before it runs.
    SessionLookup& lookup = sql.Reuse<SessionLookup>();
    lookup.jti = claims->tokenId;
    // The order matters: owner and revoked hold this token's values only after a row was fetched.
    // A missing row, another owner and a revoked session all give the same answer.
    if (!lookup.RunForOneRow() || lookup.owner != claims->userId || lookup.revoked != soci::i_null)
        throw ApiError("invalid token");
    return claims->userId;
}

// A token that was already signed out fails in Authenticate, so a second sign-out throws. The
// token is then verified again because Authenticate returns only the user's id, and the update
// needs the token's.
void AccountService::SignOut(const std::string& token) {
    Authenticate(token);
    const auto claims = tokens_.Verify(token);
    const long long now = clock_();
    PooledSession sql(database_);
    // The condition on revoked_at keeps the first revocation time when two sign-outs overlap.
    sql << "UPDATE sessions SET revoked_at = :t WHERE jti = :j AND revoked_at IS NULL", soci::use(now),
        soci::use(claims->tokenId);
}

// Returns without saying whether the address has an account; the lookup happens later, in the
// background task.
void AccountService::RequestPasswordReset(const std::string& email, const std::string& clientAddress) {
    Require(AccountRules::CheckEmail(email));
    const std::string emailKey = AccountRules::Key(email);
    {
        PooledSession sql(database_);
        // The address limit is taken first, and when it refuses, the e-mail's own allowance is
        // left untouched.
        if (!rates_.Take(sql, "reset-address:" + clientAddress, settings_.accountLimits.resetsPerAddress) ||
            !rates_.Take(sql, "reset-email:" + emailKey, settings_.accountLimits.resetsPerEmail))
            throw ApiError(kTooManyResets);
    }
    // emailKey is captured by value because the task may run after this call has returned. Flush
    // comes after QueueResetCode, which has committed the message by then.
    background_.Post([this, emailKey] {
        QueueResetCode(emailKey);
        outbox_.Flush();
    });
}

void AccountService::QueueResetCode(const std::string& emailKey) {
    const long long now = clock_();
    const long long expiresAt = now + settings_.resetCodeLifetimeSeconds;

    PooledSession sql(database_);
    WriteTransaction transaction(sql, database_.dialect());
    long long userId = 0;
    std::string address;
    // The mail goes to the address stored with the account, not to the spelling typed in the
    // request.
    sql << "SELECT id, email FROM users WHERE email_key = :e AND is_system = 0", soci::use(emailKey),
        soci::into(userId), soci::into(address);
    if (!sql.got_data()) return;
    // The plain code goes only into the mail text; the table gets its hash.
    const std::string code = NewResetCode();
    const std::string codeHash = Sha256Hex(code);
    // Only the newest code counts: earlier unused ones are used up now.
    sql << "UPDATE password_resets SET used_at = :t WHERE user_id = :u AND used_at IS NULL", soci::use(now),
        soci::use(userId);
    sql << "INSERT INTO password_resets (user_id, code_hash, created_at, expires_at) VALUES (:u, :h, :c, :e)",
        soci::use(userId), soci::use(codeHash), soci::use(now), soci::use(expiresAt);
    const std::string subject = "Lanefall password reset";
    // The division drops the remainder: 900 seconds read as 15 minutes, 90 seconds as 1.
    const std::string body = "Your Lanefall password reset code is " + code + ". It expires in " +
                             std::to_string(settings_.resetCodeLifetimeSeconds / 60) +
                             " minutes. If you did not ask for it, ignore this message.";
    // Added through the same session, so the code and its message are committed together.
    const long long messageId = outbox_.Add(sql, address, subject, body);
    transaction.Commit();
    Logger::Info("password reset message " + std::to_string(messageId) + " queued in the outbox");
}

// Throws for an unacceptable new password, but returns false alike for an unknown address, no open
// code and a wrong code.
bool AccountService::CompletePasswordReset(const std::string& email, const std::string& code,
                                           const std::string& newPassword) {
    Require(AccountRules::CheckPassword(newPassword));
    const std::string emailKey = AccountRules::Key(email);
    // Hashed before the write transaction starts, even though the code may still prove wrong, so
    // that the lock is not held meanwhile.
    const std::string newHash = hasher_.Hash(newPassword);
    // The code is hashed exactly as given, so letter case and spaces count.
    const std::string codeHash = Sha256Hex(code);
    const long long now = clock_();

    PooledSession sql(database_);
    WriteTransaction transaction(sql, database_.dialect());
    long long userId = 0;
    sql << "SELECT id FROM users WHERE email_key = :e AND is_system = 0", soci::use(emailKey), soci::into(userId);
    if (!sql.got_data()) return false;
    long long resetId = 0;
    std::string storedHash;
    // A code is already expired in the second given by expires_at, as the comparison is strict.
    sql << "SELECT id, code_hash FROM password_resets WHERE user_id = :u AND used_at IS NULL AND expires_at > :t"
           " ORDER BY id DESC LIMIT 1",
        soci::use(userId), soci::use(now), soci::into(resetId), soci::into(storedHash);
    if (!sql.got_data()) return false;
    // CRYPTO_memcmp takes the same time wherever the texts differ, but needs equal lengths, hence
    // the size test first. In the update, attempts is still the old value: with a limit of 5 and 4
    // earlier misses, 4 + 1 reaches the limit and the code is marked used.
    if (storedHash.size() != codeHash.size() || CRYPTO_memcmp(storedHash.data(), codeHash.data(), codeHash.size()) != 0) {
        // Guessing a code gets a few tries, then the code is gone; committed although the answer is no.
        sql << "UPDATE password_resets SET attempts = attempts + 1,"
               " used_at = CASE WHEN attempts + 1 >= :n THEN :t ELSE used_at END WHERE id = :i",
            soci::use(settings_.accountLimits.resetCodeAttempts), soci::use(now), soci::use(resetId);
        transaction.Commit();
        return false;
    }
    // Conditional, so a code used by two concurrent requests counts for one of them only.
    soci::statement markUsed = (sql.prepare << "UPDATE password_resets SET used_at = :t WHERE id = :i AND used_at IS NULL",
                                soci::use(now), soci::use(resetId));
    markUsed.execute(true);
    // Zero rows means that another request used the code first; this one leaves before the
    // password is touched.
    if (markUsed.get_affected_rows() != 1) return false;
    sql << "UPDATE users SET password_hash = :h WHERE id = :u", soci::use(newHash), soci::use(userId);
    // Every open session of the account is revoked, so all devices must sign in again with the new
    // password.
    sql << "UPDATE sessions SET revoked_at = :t WHERE user_id = :u AND revoked_at IS NULL", soci::use(now),
        soci::use(userId);
    // The used code, the new hash and the revoked sessions take effect together.
    transaction.Commit();
    Logger::Info("password of account " + std::to_string(userId) + " reset");
    return true;
}

}  // namespace Quillmoor::Lanefall::Api
