// lanefall-api as one object: the data folder (database, signing secret, log), the game
// configuration, the services, the call table and the HTTP routes. main() and the tests both
// run the server through it.
//
// The data folder and the files the server makes in it are its owner's alone (0700 and 0600).
//
// Routes: POST <endpointPath> takes the obfuscated envelope and answers ResponseData JSON;
// GET /generate_204 answers 204 (the client's connectivity probe); GET /health answers 200 JSON.
#pragma once
#include <filesystem>
#include <memory>

#include "server/api/src/AccountService.h"
#include "server/api/src/ApiDispatcher.h"
#include "server/api/src/BoundedWorkQueue.h"
#include "server/api/src/Clock.h"
#include "server/api/src/Database.h"
#include "server/api/src/EventLog.h"
#include "server/api/src/GameConfigStore.h"
#include "server/api/src/HttpServer.h"
#include "server/api/src/MatchService.h"
#include "server/api/src/MessageService.h"
#include "server/api/src/PasswordHasher.h"
#include "server/api/src/PgPipeline.h"
#include "server/api/src/ProfileService.h"
#include "server/api/src/ServerSettings.h"
#include "server/api/src/TokenService.h"
#include "server/api/src/WheelService.h"

namespace Quillmoor::Lanefall::Api {

class ApiServer {
public:
    static constexpr const char* kDatabaseFile = "lanefall.sqlite";

    // Opens or creates everything in the data folder (and settings.database when it names another
    // database) and loads game.json; throws std::runtime_error.
    ApiServer(ServerSettings settings, const std::filesystem::path& dataDir, Clock clock = SystemClock());
    ~ApiServer();

    // Binds settings.port (0: any free port) on settings.bindAddress and starts serving.
    void Start();
    unsigned short Port() const { return http_->Port(); }
    // Graceful: answers in progress finish within shutdownGraceSeconds.
    void Stop();

    const ServerSettings& settings() const { return settings_; }
    Database& database() { return *database_; }
    AccountService& accounts() { return *accounts_; }
    MessageService& messages() { return *messages_; }
    const ApiDispatcher& dispatcher() const { return *dispatcher_; }

    // Answers one HTTP request: at once on the calling thread, or, for a call that hashes a
    // password, later from the hashing pool.
    void Route(const HttpRequest& request, const HttpServer::Respond& respond) const;
    // The threads and database connections in use (after the start).
    int ioThreads() const { return ioThreads_; }
    int passwordHashThreads() const { return hashing_->threads(); }
    std::size_t maxConnections() const { return http_->MaxConnections(); }

private:
    // The calling I/O thread's PostgreSQL pipeline; null off the I/O threads.
    PgPipeline* PipelineOfThisThread();
    static void CreatePrivateFolder(const std::filesystem::path& folder);
    static void CreatePrivateFile(const std::filesystem::path& file);

    ServerSettings settings_;
    Clock clock_;
    std::unique_ptr<Database> database_;
    std::unique_ptr<GameConfigStore> gameConfig_;
    std::unique_ptr<PasswordHasher> hasher_;
    std::unique_ptr<TokenService> tokens_;
    std::unique_ptr<ProfileService> profiles_;
    std::unique_ptr<AccountService> accounts_;
    std::unique_ptr<MatchService> matches_;
    std::unique_ptr<WheelService> wheel_;
    std::unique_ptr<MessageService> messages_;
    std::unique_ptr<EventLog> events_;
    std::unique_ptr<ApiDispatcher> dispatcher_;
    int ioThreads_ = 0;
    // Its threads stop before the services they call are destroyed.
    std::unique_ptr<HttpServer> http_;
    // One per I/O thread, made by that thread on first use; after http_, so their sockets go
    // before the event loops they are registered with.
    std::vector<std::unique_ptr<PgPipeline>> pipelines_;
    // Last, so destroyed first: its tasks answer through the HTTP server's connections.
    std::unique_ptr<BoundedWorkQueue> hashing_;
};

}  // namespace Quillmoor::Lanefall::Api
