/*
 * Exercises the account calls against a test server: sign-up rules, token claims, failure limits,
 * revocation, password reset and what may appear in the log. Some tests go through server.Call and
 * compare the JSON answer; others call AccountService directly, which lets them choose the client
 * address. Time comes from server.now, which the tests move by hand to land exactly on a delay or
 * window. The fixtures differ in the settings they override, and each parameterised test runs once
 * for each backend value.
 */
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "server/api/src/ApiError.h"
#include "server/api/tests/TestServer.h"

namespace Quillmoor::Lanefall::Api::Testing {
namespace {

using nlohmann::json;

// The payload of a JWT (its middle part, Base64url).
json TokenPayload(const std::string& token) {
    const std::size_t first = token.find('.');
    const std::size_t second = token.find('.', first + 1);
    std::string part = token.substr(first + 1, second - first - 1);
    // Base64url writes - and _ where plain Base64 has + and /, and leaves out the padding. Both
    // are restored for the decoder: a part of 6 characters gets two = signs to reach 8. The
    // signature is not checked here.
    for (char& c : part) c = c == '-' ? '+' : c == '_' ? '/' : c;
    while (part.size() % 4) part += '=';
    return json::parse(Envelope::Base64Decode(part));
}

// A file that cannot be opened gives an empty string, so a test that looks for the absence of a
// text also has to show that the log has content.
std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class AccountApiTest : public BackendTest {
protected:
    // As the tests below use them, 600 is the window in seconds and 6 the number of failures one
    // e-mail may collect in it. The delay allows 2 free failures, then waits 10 seconds, doubling
    // up to 40.
    TestServer server{GetParam(), [](ServerSettings& s, nlohmann::ordered_json&) {
        s.signInLimits = {600, 6, 1000};
        s.signInDelay = {2, 10, 40};
    }};
};

TEST_P(AccountApiTest, SignUpEnforcesTheRulesAndUniquenessRegardlessOfCase) {
    ASSERT_EQ(server.SignUp("Ann@Example.com", "Ann", "abcdef")["status"], true);
    struct Case { const char* email; const char* username; const char* password; const char* reason; };
    // The first two rows differ from Ann's account only in letter case, in the address and in the
    // user name. Each of the others breaks one rule, so the expected reason cannot come from a
    // different check.
    for (const Case c : {Case{"ann@EXAMPLE.COM", "other", "abcdef", "e-mail already registered"},
                         Case{"new@example.com", "aNN", "abcdef", "user name already taken"},
                         Case{"new@example.com", "newbie", "abcde", "password needs at least 6 characters"},
                         Case{"not-an-address", "newbie", "abcdef", "e-mail needs exactly one @"},
                         Case{"new@example.com", "a b", "abcdef", "user name must not contain spaces"},
                         Case{"new@example.com", "ab", "abcdef", "user name needs at least 3 characters"}}) {
        const json answer = server.SignUp(c.email, c.username, c.password);
        EXPECT_EQ(answer["status"], false) << c.email << " " << c.username;
        EXPECT_EQ(answer["data"], c.reason);
    }
}

TEST_P(AccountApiTest, SignInAnswersASignedTokenWithTheExpectedClaims) {
    ASSERT_EQ(server.SignUp("bob@example.com", "bob", "hunter22")["status"], true);
    // Any letter case of the address signs in.
    const json answer = server.Call("SignIn", {{"email", "BOB@example.com"}, {"password", "hunter22"}});
    ASSERT_EQ(answer["status"], true) << answer.dump();
    // The claims are read straight from the token text, as a client would, and not through
    // TokenService.
    const json claims = TokenPayload(answer["data"]);
    const ServerSettings& s = server.server().settings();
    EXPECT_TRUE(claims["data"]["Id"].is_string());
    // Id 1 is kept for the computer opponent, so a player must never receive it.
    EXPECT_NE(claims["data"]["Id"], "1");
    EXPECT_EQ(claims["iss"], s.tokenIssuer);
    EXPECT_EQ(claims["aud"], s.tokenAudience);
    // Exact equality works because the test clock stands still between the sign-in and these
    // lines.
    EXPECT_EQ(claims["iat"], server.now.load());
    EXPECT_EQ(claims["nbf"], server.now.load());
    EXPECT_EQ(claims["exp"], server.now.load() + s.tokenLifetimeSeconds);
    // A token id is made with Hex(16), two characters for each unit, hence 32.
    EXPECT_EQ(claims["jti"].get<std::string>().size(), 32u);
    EXPECT_EQ(s.tokenLifetimeSeconds, 30 * 24 * 3600);
    EXPECT_EQ(server.Call("VerifyToken", {{"token", answer["data"]}})["status"], true);
}

TEST_P(AccountApiTest, WrongPasswordAndUnknownAddressGetTheSameAnswer) {
    ASSERT_EQ(server.SignUp("cid@example.com", "cid", "right-one")["status"], true);
    const json wrong = server.Call("SignIn", {{"email", "cid@example.com"}, {"password", "wrong-one"}});
    const json unknown = server.Call("SignIn", {{"email", "nobody@example.com"}, {"password", "wrong-one"}});
    // The whole answers are compared, not just the status, since a difference in any member would
    // tell which addresses are registered.
    EXPECT_EQ(wrong, unknown);
    EXPECT_EQ(wrong["status"], false);
}

TEST_P(AccountApiTest, FailedSignInsSlowThePairAndNeverLockTheOwnerOutElsewhere) {
    ASSERT_EQ(server.SignUp("dan@example.com", "dan", "correct-horse")["status"], true);
    AccountService& accounts = server.server().accounts();
    // Turns each outcome into text, so that a success, a wrong password and a slowed attempt can
    // be compared in the same way.
    const auto signIn = [&](const std::string& password, const std::string& address) {
        try {
            return accounts.SignIn("dan@example.com", password, address).empty() ? std::string("no token") : std::string("ok");
        } catch (const ApiError& e) {
            return std::string(e.what());
        }
    };
    const std::string wrong = "wrong e-mail or password", slowed = "too many failed sign-ins, try again later";
    // Two free failures from the attacker's address, then each attempt waits twice as long: 10, 20, 40.
    EXPECT_EQ(signIn("guess", "10.0.0.66"), wrong);
    EXPECT_EQ(signIn("guess", "10.0.0.66"), wrong);
    // Even the right password is refused while the wait runs, so the answer does not reveal that
    // the guess was correct.
    EXPECT_EQ(signIn("correct-horse", "10.0.0.66"), slowed);
    // The owner at home is not locked out.
    EXPECT_EQ(signIn("correct-horse", "192.0.2.1"), "ok");
    // Each round tries one second early and then on time. The early try must not lengthen the
    // wait, or the second would be refused too. Each timely failure starts the next wait: 10, then
    // 20, then 40. The fifth failure would call for 80, but the cap holds it at 40. Five failures
    // in all stay below the e-mail's ceiling of 6.
    for (const int wait : {10, 20, 40}) {
        server.now += wait - 1;
        EXPECT_EQ(signIn("guess", "10.0.0.66"), slowed) << wait;
        server.now += 1;
        EXPECT_EQ(signIn("guess", "10.0.0.66"), wrong) << wait;
    }
    // The cap: never longer than the maximum.
    server.now += 40;
    EXPECT_EQ(signIn("correct-horse", "10.0.0.66"), "ok");
}

TEST_P(AccountApiTest, ThePerEmailCeilingHoldsAcrossAddresses) {
    ASSERT_EQ(server.SignUp("eve@example.com", "eve", "correct-horse")["status"], true);
    AccountService& accounts = server.server().accounts();
    // One guess from each of many addresses: the pairs stay free, the e-mail's ceiling (6) does not.
    for (int i = 0; i < 6; ++i)
        EXPECT_THROW(accounts.SignIn("eve@example.com", "guess", "10.1.0." + std::to_string(i)), ApiError);
    // The password is right and the address has not been used before, so only the count kept for
    // the e-mail can refuse this call.
    try {
        accounts.SignIn("eve@example.com", "correct-horse", "10.2.0.1");
        ADD_FAILURE() << "over the e-mail's ceiling";
    } catch (const ApiError& e) {
        EXPECT_STREQ(e.what(), "too many failed sign-ins, try again later");
    }
    // One second past the 600 second window, by which time all six failures have aged out.
    server.now += 601;
    EXPECT_FALSE(accounts.SignIn("eve@example.com", "correct-horse", "10.2.0.1").empty());
}

// Low limits for a single address: 3 sign-ups and 2 sign-ins within 3600 seconds. They are
// separate from the limits on failed sign-ins.
class AddressLimitTest : public BackendTest {
protected:
    TestServer server{GetParam(), [](ServerSettings& s, nlohmann::ordered_json&) {
        s.accountLimits.signUpsPerAddress = {3, 3600};
        s.accountLimits.signInsPerAddress = {2, 3600};
    }};
};

TEST_P(AddressLimitTest, SignUpsAndSuccessfulSignInsAreLimitedPerAddress) {
    AccountService& accounts = server.server().accounts();
    // Gives "ok" or the text of the ApiError, so each step below reads as a call and its expected
    // outcome.
    const auto reason = [](const std::function<void()>& call) {
        try {
            call();
            return std::string("ok");
        } catch (const ApiError& e) {
            return std::string(e.what());
        }
    };
    EXPECT_EQ(reason([&] { accounts.SignUp("fred@example.com", "fred", "stone-age", "10.3.0.1"); }), "ok");
    // Refusals count too, so "already registered" cannot be asked in bulk.
    EXPECT_EQ(reason([&] { accounts.SignUp("fred@example.com", "fred2", "stone-age", "10.3.0.1"); }),
              "e-mail already registered");
    // This is the third counted sign-up, after fred's success and the refused repeat, so it still
    // fits. Betty's is the fourth and is turned away; from another address the same sign-up
    // passes.
    EXPECT_EQ(reason([&] { accounts.SignUp("wilma@example.com", "wilma", "stone-age", "10.3.0.1"); }), "ok");
    EXPECT_EQ(reason([&] { accounts.SignUp("betty@example.com", "betty", "stone-age", "10.3.0.1"); }),
              "too many sign-ups from this address, try again later");
    EXPECT_EQ(reason([&] { accounts.SignUp("betty@example.com", "betty", "stone-age", "10.3.0.2"); }), "ok");

    // Both sign-ins succeed and still use up the address's allowance, so the next one from there
    // is refused although it is for another account.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(reason([&] { accounts.SignIn("fred@example.com", "stone-age", "10.4.0.1"); }), "ok");
    EXPECT_EQ(reason([&] { accounts.SignIn("wilma@example.com", "stone-age", "10.4.0.1"); }),
              "too many sign-ins from this address, try again later");
    EXPECT_EQ(reason([&] { accounts.SignIn("wilma@example.com", "stone-age", "10.4.0.2"); }), "ok");
    // Moving by exactly the window's length is enough to free the address again.
    server.now += 3600;
    EXPECT_EQ(reason([&] { accounts.SignIn("wilma@example.com", "stone-age", "10.4.0.1"); }), "ok");
}

TEST_P(AccountApiTest, SignOutRevokesOnlyItsOwnToken) {
    const std::string first = server.NewPlayer("fay");
    const json second = server.Call("SignIn", {{"email", "fay@example.com"}, {"password", "secret-fay"}});
    ASSERT_EQ(server.Call("SignOut", {{"token", first}})["status"], true);
    EXPECT_EQ(server.Call("VerifyToken", {{"token", first}})["status"], false);
    EXPECT_EQ(server.UserData(first)["data"], "invalid token");
    // Signing out twice fails the second time, because the token no longer stands for a live
    // session.
    EXPECT_EQ(server.Call("SignOut", {{"token", first}})["status"], false);
    EXPECT_EQ(server.UserData(second["data"])["status"], true);
}

// Tokens verified once are remembered per thread; revocation must still count at once. One I/O
// thread running the calls itself, so the calls after the first find the token remembered (and
// on PostgreSQL GetUserData takes the pipelined path).
TEST_P(AccountApiTest, ARevokedTokenIsRefusedRightAfterItWasAccepted) {
    TestServer single(GetParam(), [](ServerSettings& s, nlohmann::ordered_json&) {
        s.ioThreads = 1;
        s.workerThreads = 0;
    });
    const std::string token = single.NewPlayer("hal");
    // The first call may have to decode the token; the repeats then run with it remembered, which
    // is the state the sign-out has to overcome.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(single.UserData(token)["status"], true);
    ASSERT_EQ(single.Call("VerifyToken", {{"token", token}})["status"], true);
    ASSERT_EQ(single.Call("SignOut", {{"token", token}})["status"], true);
    EXPECT_EQ(single.UserData(token)["data"], "invalid token");
    EXPECT_EQ(single.Call("VerifyToken", {{"token", token}})["data"], "invalid token");
    // A call that writes is tried too, as it must refuse the revoked token just like the reading
    // ones.
    EXPECT_EQ(single.Call("BuySkill", {{"token", token}, {"skillId", 3}})["data"], "invalid token");
}

TEST_P(AccountApiTest, ResetPasswordAnswersAlikeQueuesAMessageAndLogsNoCode) {
    server.NewPlayer("gus");
    // The capitals check that the address is matched without regard to case; the recipient below
    // is the stored lower-case form.
    const json known = server.Call("ResetPassword", {{"email", "GUS@example.com"}});
    const json unknown = server.Call("ResetPassword", {{"email", "nobody@example.com"}});
    EXPECT_EQ(known, unknown);
    EXPECT_EQ(known["status"], true);
    // Has to come before the outbox is read, so that the count below does not depend on the timing
    // of background work.
    server.server().accounts().FinishBackgroundWork();

    soci::session sql(server.server().database().pool());
    int messages = 0;
    sql << "SELECT COUNT(*) FROM outbox", soci::into(messages);
    // Two requests but one message: the unknown address got the same answer and queued nothing.
    ASSERT_EQ(messages, 1);
    std::string recipient, body;
    sql << "SELECT recipient, body FROM outbox", soci::into(recipient), soci::into(body);
    EXPECT_EQ(recipient, "gus@example.com");
    // The 8 added here is the length of "code is ", which puts `at` on the first character of the
    // code; the code itself is also 8 characters long.
    const std::size_t at = body.find("code is ") + 8;
    const std::string code = body.substr(at, 8);
    const std::string log = FileText(server.dataDir() / "logs" / "lanefall-api.log");
    // Shows that the reset was logged at all; without it, the search for the code below would also
    // pass on an empty log.
    EXPECT_NE(log.find("password reset message"), std::string::npos);
    EXPECT_EQ(log.find(code), std::string::npos);
    std::string storedHash;
    sql << "SELECT code_hash FROM password_resets", soci::into(storedHash);
    // The stored value must not contain the code as plain text either.
    EXPECT_EQ(storedHash.find(code), std::string::npos);
}

TEST_P(AccountApiTest, AResetCodeWorksOnceBeforeItExpiresAndRevokesOldSessions) {
    const std::string token = server.NewPlayer("hal");
    AccountService& accounts = server.server().accounts();
    // Asks for a reset and reads the code from the newest outbox row. Earlier messages stay in the
    // table, so the descending id order matters from the second request on.
    auto requestCode = [&] {
        accounts.RequestPasswordReset("hal@example.com", "10.0.0.9");
        accounts.FinishBackgroundWork();
        soci::session sql(server.server().database().pool());
        std::string body;
        sql << "SELECT body FROM outbox ORDER BY id DESC LIMIT 1", soci::into(body);
        return body.substr(body.find("code is ") + 8, 8);
    };
    // Two requests in a row: the second code replaces the first, which must then be refused
    // although it was never used.
    const std::string stale = requestCode();
    const std::string code = requestCode();
    EXPECT_FALSE(accounts.CompletePasswordReset("hal@example.com", stale, "brand-new"));
    EXPECT_FALSE(accounts.CompletePasswordReset("hal@example.com", "WRONGONE", "brand-new"));
    // The two refusals before this do not use up the valid code. The same code is then tried again
    // and fails, since a success spends it.
    EXPECT_TRUE(accounts.CompletePasswordReset("hal@example.com", code, "brand-new"));
    EXPECT_FALSE(accounts.CompletePasswordReset("hal@example.com", code, "again-new"));
    // The token was issued before the reset, and changing the password ends that session.
    EXPECT_EQ(server.Call("VerifyToken", {{"token", token}})["status"], false);
    EXPECT_EQ(server.Call("SignIn", {{"email", "hal@example.com"}, {"password", "brand-new"}})["status"], true);

    const std::string late = requestCode();
    // At exactly the lifetime the code has already expired, so the limit itself is not included.
    server.now += server.server().settings().resetCodeLifetimeSeconds;
    EXPECT_FALSE(accounts.CompletePasswordReset("hal@example.com", late, "later-new"));
}

TEST_P(AccountApiTest, NoPasswordOrTokenReachesTheLog) {
    const std::string token = server.NewPlayer("ivy");
    // A failed sign-in and a sign-out give the server occasions to log something about the
    // password and the token.
    server.Call("SignIn", {{"email", "ivy@example.com"}, {"password", "wrong-password-ivy"}});
    server.Call("SignOut", {{"token", token}});
    const std::string log = FileText(server.dataDir() / "logs" / "lanefall-api.log");
    EXPECT_FALSE(log.empty());
    // The part after the last dot is the token's signature. Searching for it alone also catches a
    // log line that holds only the end of the token.
    for (const std::string& secret : {std::string("secret-ivy"), std::string("wrong-password-ivy"), token,
                                      token.substr(token.rfind('.') + 1)})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

INSTANTIATE_TEST_SUITE_P(Db, AccountApiTest, BackendValues(), BackendName);
INSTANTIATE_TEST_SUITE_P(Db, AddressLimitTest, BackendValues(), BackendName);

// A hash slow enough that concurrent guesses overlap while it runs.
class SignInLimitRaceTest : public BackendTest {
protected:
    // Shared by the settings and the expected counts, so the two cannot drift apart.
    static constexpr int kLimit = 3;
    TestServer server{GetParam(), [](ServerSettings& s, nlohmann::ordered_json&) {
        s.signInLimits = {600, kLimit, 1000};
        s.passwordHash = {2, 8 * 1024, 1};
    }};
};

TEST_P(SignInLimitRaceTest, ConcurrentWrongGuessesPassTheLimitOnlyAsOftenAsItAllows) {
    ASSERT_EQ(server.SignUp("gus@example.com", "gus", "the-real-one")["status"], true);
    constexpr int kGuesses = 16;
    std::vector<json> answers(kGuesses);
    std::atomic<int> ready{0};
    std::vector<std::thread> guessers;
    for (int i = 0; i < kGuesses; ++i)
        guessers.emplace_back([&, i] {
            // Each thread reports in and spins until all 16 are there, so the guesses start
            // together and meet inside the server instead of running one after another.
            ++ready;
            while (ready < kGuesses) std::this_thread::yield();
            // Each thread writes only its own element of a vector sized beforehand, so no lock is
            // needed; the joins below come before the first read.
            answers[i] = server.Call("SignIn", {{"email", "gus@example.com"}, {"password", "guess-" + std::to_string(i)}});
        });
    for (std::thread& t : guessers) t.join();
    int wrong = 0, refused = 0;
    for (const json& answer : answers) {
        ASSERT_EQ(answer["status"], false) << answer.dump();
        if (answer["data"] == "wrong e-mail or password") ++wrong;
        else if (answer["data"] == "too many failed sign-ins, try again later") ++refused;
    }
    // With a limit of 3, three guesses are told they are wrong and 13 are refused. The two counts
    // add up to 16, so no other answer slipped in. If attempts were counted only after the slow
    // hash, more than three could pass.
    EXPECT_EQ(wrong, kLimit);
    EXPECT_EQ(refused, kGuesses - kLimit);
    // The counted attempts are the failures: even the right password waits for the window.
    EXPECT_EQ(server.Call("SignIn", {{"email", "gus@example.com"}, {"password", "the-real-one"}})["data"],
              "too many failed sign-ins, try again later");
}

// Five rounds make five failures against a limit of 3. Round four's guess would be refused if the
// earlier failures still counted, so a success has to clear those before it as well as its own
// attempt.
TEST_P(SignInLimitRaceTest, ARightPasswordTakesItsAttemptBack) {
    ASSERT_EQ(server.SignUp("hal@example.com", "hal", "the-real-one")["status"], true);
    // More good sign-ins than the limit, with failures in between, never fill the e-mail's count.
    for (int i = 0; i < kLimit + 2; ++i) {
        EXPECT_EQ(server.Call("SignIn", {{"email", "hal@example.com"}, {"password", "guess"}})["data"],
                  "wrong e-mail or password");
        EXPECT_EQ(server.Call("SignIn", {{"email", "hal@example.com"}, {"password", "the-real-one"}})["status"], true);
    }
}
INSTANTIATE_TEST_SUITE_P(Db, SignInLimitRaceTest, BackendValues(), BackendName);

}  // namespace
}  // namespace Quillmoor::Lanefall::Api::Testing
