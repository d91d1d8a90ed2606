// Test support: the real server in-process on a free port with its own temporary data and config
// folders, on SQLite or on PostgreSQL (a fresh schema of the throwaway cluster), a movable clock,
// and a small HTTP/1.1 client over plain sockets that speaks the real envelope encoding.
//
// Suites that touch storage run once per backend: derive the fixture from BackendTest, build the
// TestServer with GetParam(), and instantiate with
//     INSTANTIATE_TEST_SUITE_P(Db, SomeTest, BackendValues(), BackendName);
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "server/api/src/ApiServer.h"
#include "server/api/src/Envelope.h"
#include "server/api/src/Logger.h"
#include "server/api/src/Migrations.h"
#include "server/api/src/PooledSession.h"
#include "server/api/tests/TestPostgres.h"

namespace Quillmoor::Lanefall::Api::Testing {

struct HttpReply {
    int status = 0;
    std::string headers;
    std::string body;
};

// One keep-alive connection to 127.0.0.1. Reads give up after 20 s so a broken server fails the
// test instead of hanging it.
class Connection {
public:
    explicit Connection(unsigned short port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        timeval limit{20, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~Connection() {
        if (fd_ >= 0) ::close(fd_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool connected() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    // Sends raw bytes; false when the peer has gone.
    bool SendRaw(const std::string& bytes) {
        for (std::size_t sent = 0; sent < bytes.size();) {
            const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    // Reads one answer (Content-Length framed, or until the peer closes); status 0 when none came.
    HttpReply Read() {
        HttpReply reply;
        std::size_t end;
        while ((end = pending_.find("\r\n\r\n")) == std::string::npos)
            if (!Fill()) return reply;
        reply.headers = pending_.substr(0, end + 2);
        pending_.erase(0, end + 4);
        if (reply.headers.size() > 12) reply.status = std::stoi(reply.headers.substr(9, 3));
        const std::string lower = Lower(reply.headers);
        const std::size_t at = lower.find("content-length:");
        if (at != std::string::npos) {
            const std::size_t length = std::stoul(lower.substr(at + 15));
            while (pending_.size() < length)
                if (!Fill()) break;
            reply.body = pending_.substr(0, length);
            pending_.erase(0, reply.body.size());
        } else if (reply.status != 204 && reply.status != 100) {
            while (Fill()) {
            }
            reply.body = std::move(pending_);
            pending_.clear();
        }
        return reply;
    }

    HttpReply Request(const std::string& method, const std::string& path, const std::string& body = "",
                      const std::string& extraHeaders = "") {
        std::string request = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders;
        if (method == "POST") request += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
        request += "\r\n" + body;
        if (!SendRaw(request)) return {};
        return Read();
    }

    // True when the server has closed the connection (reads end without data).
    bool PeerClosed() { return !Fill(); }

    static std::string Lower(std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

private:
    bool Fill() {
        char chunk[8192];
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        pending_.append(chunk, static_cast<std::size_t>(n));
        return true;
    }

    int fd_ = -1;
    std::string pending_;
};

enum class Backend { Sqlite, Postgresql };

// SQLite always; PostgreSQL when its server programs are installed.
inline auto BackendValues() {
    std::vector<Backend> backends{Backend::Sqlite};
    if (TestPostgres::Installed()) backends.push_back(Backend::Postgresql);
    return ::testing::ValuesIn(backends);
}

inline std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgresql";
}

inline void PrintTo(Backend backend, std::ostream* out) { *out << (backend == Backend::Sqlite ? "Sqlite" : "Postgresql"); }

class BackendTest : public ::testing::TestWithParam<Backend> {};

// A running server. The constructor's callback may change the settings (read from the repository's
// server.json) and the game configuration (the repository's game.json) before the start.
class TestServer {
public:
    using Adjust = std::function<void(ServerSettings&, nlohmann::ordered_json& gameConfig)>;

    explicit TestServer(const Adjust& adjust = {}) : TestServer(Backend::Sqlite, adjust) {}

    explicit TestServer(Backend backend, const Adjust& adjust = {}) {
        std::random_device random;
        root_ = std::filesystem::temp_directory_path() / ("lanefall-api-test-" + std::to_string(random()));
        std::filesystem::create_directories(root_ / "config");
        std::filesystem::copy_file(std::filesystem::path(LANEFALL_SERVER_CONFIG_DIR) / "server.json",
                                   root_ / "config" / "server.json");
        ServerSettings settings = ServerSettings::Load(root_ / "config");
        nlohmann::ordered_json game =
            nlohmann::ordered_json::parse(std::ifstream(std::filesystem::path(LANEFALL_SERVER_CONFIG_DIR) / "game.json"));
        settings.port = 0;
        // Cheap hashes keep the suite fast; PasswordHasherTest covers the configured cost.
        settings.passwordHash = {1, 64, 1};
        settings.workerThreads = 8;
        // Every test client comes from 127.0.0.1; the suites that test these limits set them.
        settings.accountLimits.signUpsPerAddress.count = 0;
        settings.accountLimits.signInsPerAddress.count = 0;
        if (backend == Backend::Postgresql) databaseUrl_ = TestPostgres::Shared().NewSchema(schema_);
        settings.database = databaseUrl_;
        if (adjust) adjust(settings, game);
        std::ofstream(root_ / "config" / "game.json") << game.dump(2);
        server_ = std::make_unique<ApiServer>(settings, root_ / "data", [this] { return now.load(); });
        server_->Start();
    }
    ~TestServer() {
        server_.reset();
        Logger::CloseFile();
        if (!schema_.empty()) TestPostgres::Shared().DropSchema(schema_);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    unsigned short port() const { return server_->Port(); }
    ApiServer& server() { return *server_; }
    std::filesystem::path dataDir() const { return root_ / "data"; }
    std::filesystem::path gameConfigFile() const { return root_ / "config" / "game.json"; }
    // Empty on SQLite (the data folder's file); the postgresql:// URL of this server's schema.
    const std::string& databaseUrl() const { return databaseUrl_; }

    // The body the client would post for this envelope.
    std::string Encode(const nlohmann::ordered_json& envelope) const {
        const ServerSettings& s = server_->settings();
        return Envelope(s.requestRotationTail, s.requestRotationHead).Encode(envelope.dump());
    }

    // Posts an envelope {"api":api,"data":data} on a new connection; the parsed answer, or a
    // discarded value when the answer is not JSON or not HTTP 200.
    nlohmann::json Call(const std::string& api, const nlohmann::ordered_json& data) const {
        nlohmann::ordered_json envelope;
        envelope["api"] = api;
        envelope["data"] = data;
        Connection connection(port());
        const HttpReply reply = connection.Request("POST", server_->settings().endpointPath, Encode(envelope));
        if (reply.status != 200) return nlohmann::json(nlohmann::json::value_t::discarded);
        return nlohmann::json::parse(reply.body, nullptr, false);
    }

    nlohmann::json SignUp(const std::string& email, const std::string& username, const std::string& password) const {
        return Call("SignUp", {{"email", email}, {"username", username}, {"password", password}});
    }
    // Signs up and in; the token.
    std::string NewPlayer(const std::string& name) const {
        const nlohmann::json up = SignUp(name + "@example.com", name, "secret-" + name);
        EXPECT_EQ(up["status"], true) << up.dump();
        const nlohmann::json in = Call("SignIn", {{"email", name + "@example.com"}, {"password", "secret-" + name}});
        EXPECT_EQ(in["status"], true) << in.dump();
        return in["data"].is_string() ? in["data"].get<std::string>() : std::string();
    }
    nlohmann::json UserData(const std::string& token) const { return Call("GetUserData", {{"token", token}}); }
    // The user id (as the client writes it) of the account NewPlayer(name) made.
    std::string UserId(const std::string& name) const {
        PooledSession sql(server_->database());
        long long id = 0;
        sql << "SELECT id FROM users WHERE username = :n", soci::use(name), soci::into(id);
        return std::to_string(id);
    }

    std::atomic<std::int64_t> now{1'900'000'000};

private:
    std::filesystem::path root_;
    std::string schema_;
    std::string databaseUrl_;
    std::unique_ptr<ApiServer> server_;
};

}  // namespace Quillmoor::Lanefall::Api::Testing
