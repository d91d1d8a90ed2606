// Password resets end to end: the limits on requests, the completion route, the code's attempts,
// and the outbox sent over SMTP to a small SMTP server on loopback.
#include <mutex>
#include <thread>

#include "server/api/src/PasswordResetRoute.h"
#include "server/api/tests/TestServer.h"

namespace Quillmoor::Lanefall::Api::Testing {
namespace {

using nlohmann::json;

// Small limits, so that a handful of calls reaches them. In each pair the first number is how many
// requests pass and the second the window in seconds: {2, 3600} refuses an email's third request
// within the hour.
void Limits(ServerSettings& s, nlohmann::ordered_json&) {
    s.accountLimits.resetsPerEmail = {2, 3600};
    s.accountLimits.resetsPerAddress = {5, 3600};
    s.accountLimits.resetCodeAttempts = 3;
}

class PasswordResetApiTest : public BackendTest {
protected:
    PasswordResetApiTest() : server(GetParam(), Limits) { server.NewPlayer("gus"); }

    json Reset(const std::string& email) { return server.Call("ResetPassword", {{"email", email}}); }
    // Posts plain JSON on a new connection per call. Parsing with exceptions off turns a body that
    // is not JSON into a discarded value.
    json Complete(const json& body) {
        Connection connection(server.port());
        return json::parse(connection.Request("POST", PasswordResetRoute::kPath, body.dump()).body, nullptr, false);
    }
    // The newest code in the outbox, once the background thread has queued it.
    std::string NewestCode() {
        // The request is answered before its mail is necessarily queued, so without this wait the
        // query could miss the newest row.
        server.server().accounts().FinishBackgroundWork();
        soci::session sql(server.server().database().pool());
        std::string body;
        sql << "SELECT body FROM outbox ORDER BY id DESC LIMIT 1", soci::into(body);
        // "code is " has 8 characters and the code after it another 8: from "code is ABCD2345"
        // this takes "ABCD2345". A change to the mail's wording or the code's length must be
        // followed here.
        return body.substr(body.find("code is ") + 8, 8);
    }
    // Counts sent and unsent rows alike, after the same wait as NewestCode.
    int OutboxSize() {
        server.server().accounts().FinishBackgroundWork();
        soci::session sql(server.server().database().pool());
        int count = 0;
        sql << "SELECT COUNT(*) FROM outbox", soci::into(count);
        return count;
    }

    TestServer server;
};

TEST_P(PasswordResetApiTest, RequestsAreLimitedPerEmailAndPerAddressAlikeForEveryAddress) {
    // The known and the unknown address get the same answers in the same order.
    for (const char* email : {"gus@example.com", "nobody@example.com"}) {
        std::vector<json> answers;
        for (int i = 0; i < 3; ++i) answers.push_back(Reset(email));
        EXPECT_EQ(answers[0]["status"], true);
        EXPECT_EQ(answers[1], answers[0]);
        EXPECT_EQ(answers[2]["data"], "too many password resets, try again later") << email;
    }
    // Four requests were accepted but only two rows exist: gus's two. The address without an
    // account leaves no row, though its answers look the same.
    EXPECT_EQ(OutboxSize(), 2);
    // The address's own limit (5) was reached by the six requests above.
    EXPECT_EQ(Reset("third@example.com")["data"], "too many password resets, try again later");
    // Moves the server's clock past the 3600-second window instead of sleeping, which reopens both
    // the email's limit and the address's.
    server.now += 3600;
    EXPECT_EQ(Reset("gus@example.com")["status"], true);
    EXPECT_EQ(OutboxSize(), 3);
}

TEST_P(PasswordResetApiTest, TheCompletionRouteSetsTheNewPasswordOnce) {
    ASSERT_EQ(Reset("gus@example.com")["status"], true);
    const std::string code = NewestCode();
    // A refused password must not spend the code: the next call succeeds with the same one. That
    // call also writes the email in another letter case.
    EXPECT_EQ(Complete({{"email", "gus@example.com"}, {"code", code}, {"password", "123456"}})["data"],
              "password is too easy to guess");
    const json done = Complete({{"email", "GUS@example.com"}, {"code", code}, {"password", "brand-new-gus"}});
    EXPECT_EQ(done, json({{"status", true}, {"data", "password changed"}}));
    EXPECT_EQ(Complete({{"email", "gus@example.com"}, {"code", code}, {"password", "again-new-gus"}})["data"],
              "the code is wrong, used or expired");
    EXPECT_EQ(server.Call("SignIn", {{"email", "gus@example.com"}, {"password", "secret-gus"}})["status"], false);
    EXPECT_EQ(server.Call("SignIn", {{"email", "gus@example.com"}, {"password", "brand-new-gus"}})["status"], true);

    // The std::string(1, '\0') appends a real zero byte, which a plain literal would lose. The
    // code is already used by now, so this reason shows that the fields are checked before the
    // code is looked up.
    EXPECT_EQ(Complete({{"email", "gus@example.com"}, {"code", code + std::string(1, '\0')}, {"password", "x-new-gus"}})["data"],
              "field code has control characters");
    EXPECT_EQ(Complete({{"email", "gus@example.com"}, {"code", code}})["data"], "missing field password");
    Connection connection(server.port());
    EXPECT_EQ(connection.Request("GET", PasswordResetRoute::kPath).status, 405);
}

// Three wrong tries reach resetCodeAttempts, after which even the right code is refused, with the
// same words as a wrong one.
TEST_P(PasswordResetApiTest, WrongCodesUseTheCodeUp) {
    ASSERT_EQ(Reset("gus@example.com")["status"], true);
    const std::string code = NewestCode();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Complete({{"email", "gus@example.com"}, {"code", "WRONG00" + std::to_string(i)}, {"password", "brand-new-gus"}})["status"],
                  false);
    EXPECT_EQ(Complete({{"email", "gus@example.com"}, {"code", code}, {"password", "brand-new-gus"}})["data"],
              "the code is wrong, used or expired");
}

INSTANTIATE_TEST_SUITE_P(Db, PasswordResetApiTest, BackendValues(), BackendName);

// Just enough of an SMTP server on loopback to take messages, recording the session's lines.
class FakeSmtpServer {
public:
    // Everything the thread and the callers need is set up before the thread starts: the socket
    // already listens, so a client can connect even before accept is called.
    FakeSmtpServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0 and the system picks a free one; getsockname below reads back
        // which.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 4);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    // On Linux, shutdown wakes an accept that is still blocked, so Serve returns and the join ends
    // even if no client ever came.
    ~FakeSmtpServer() {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    unsigned short port() const { return port_; }
    // Returns a copy made under the lock, because Serve may still be appending on its own thread.
    std::string transcript() {
        std::lock_guard lock(mutex_);
        return transcript_;
    }

private:
    // Serves a single client and then ends; a second connection would get no greeting.
    void Serve() {
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        // A silent client makes recv fail after 20 seconds, which ends the loop and keeps the
        // destructor's join from waiting forever.
        timeval limit{20, 0};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        // With MSG_NOSIGNAL, a client that has gone gives a send error instead of a SIGPIPE that
        // would end the test process.
        const auto say = [client](const std::string& line) { ::send(client, line.data(), line.size(), MSG_NOSIGNAL); };
        // In SMTP the server speaks first; the client waits for this greeting.
        say("220 fake ESMTP\r\n");
        // Holds bytes not yet ended by a line break, since TCP may split or join lines: after
        // "EHLO a\r\nMAI" one line is handled and "MAI" waits for the next chunk.
        std::string pending;
        bool data = false;
        char chunk[4096];
        for (ssize_t n; (n = ::recv(client, chunk, sizeof chunk, 0)) > 0;) {
            pending.append(chunk, static_cast<std::size_t>(n));
            for (std::size_t end; (end = pending.find("\r\n")) != std::string::npos;) {
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 2);
                {
                    // Each line is recorded before it is answered, so a client that has its reply
                    // can rely on the line being in the transcript.
                    std::lock_guard lock(mutex_);
                    transcript_ += line + "\n";
                }
                // Inside a message only the lone dot is answered, and a text line that begins with
                // QUIT or DATA is not taken as a command.
                if (data) {
                    if (line == ".") {
                        data = false;
                        say("250 queued\r\n");
                    }
                } else if (line.starts_with("EHLO") || line.starts_with("HELO")) {
                    say("250 fake\r\n");
                } else if (line.starts_with("DATA")) {
                    data = true;
                    say("354 go ahead\r\n");
                } else if (line.starts_with("QUIT")) {
                    say("221 bye\r\n");
                    ::close(client);
                    return;
                } else {
                    // MAIL FROM and RCPT TO are accepted here, whatever address they carry.
                    say("250 ok\r\n");
                }
            }
        }
        ::close(client);
    }

    int listener_ = -1;
    unsigned short port_ = 0;
    std::thread thread_;
    // Guards transcript_, which both the serving thread and the test touch.
    std::mutex mutex_;
    std::string transcript_;
};

TEST(PasswordResetMailTest, TheOutboxGoesOutOverSmtpWhenMailIsOn) {
    FakeSmtpServer smtp;
    // The SMTP server is declared first, so its port is known here and it outlives the API server
    // that sends to it.
    TestServer server([&](ServerSettings& s, nlohmann::ordered_json&) {
        s.mail.enabled = true;
        s.mail.url = "smtp://127.0.0.1:" + std::to_string(smtp.port());
        s.mail.from = "Lanefall <no-reply@lanefall.test>";
    });
    server.NewPlayer("gus");
    ASSERT_EQ(server.Call("ResetPassword", {{"email", "gus@example.com"}})["status"], true);
    server.server().accounts().FinishBackgroundWork();
    soci::session sql(server.server().database().pool());
    std::string body;
    // sent_at is null until the mail is sent; the indicator lets SOCI report that null instead of
    // throwing.
    soci::indicator sent = soci::i_null;
    long long sentAt = 0;
    sql << "SELECT body, sent_at FROM outbox", soci::into(body), soci::into(sentAt, sent);
    EXPECT_EQ(sent, soci::i_ok) << "marked sent";
    const std::string transcript = smtp.transcript();
    // The envelope carries the bare address, without the display name set in the from setting.
    EXPECT_NE(transcript.find("MAIL FROM:<no-reply@lanefall.test>"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("RCPT TO:<gus@example.com>"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("Subject: Lanefall password reset"), std::string::npos) << transcript;
    // Takes 16 characters, the 8 of "code is " and the 8 of the code, so the mail must carry the
    // same code as the stored row.
    EXPECT_NE(transcript.find(body.substr(body.find("code is "), 16)), std::string::npos) << transcript;
}

// The default settings here send nothing: the row is still written, and its sent_at stays null.
TEST(PasswordResetMailTest, WithMailOffTheOutboxIsOnlyTheRecord) {
    TestServer server;
    server.NewPlayer("gus");
    ASSERT_EQ(server.Call("ResetPassword", {{"email", "gus@example.com"}})["status"], true);
    server.server().accounts().FinishBackgroundWork();
    soci::session sql(server.server().database().pool());
    int unsent = 0;
    sql << "SELECT COUNT(*) FROM outbox WHERE sent_at IS NULL", soci::into(unsent);
    EXPECT_EQ(unsent, 1);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Api::Testing
